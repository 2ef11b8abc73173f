#include "Configuration.h"

#include "EParams.h"

iplug::Config MakeConfig()
{
  return iplug::Config{
    kNumParams, kNumPresets, kChannelIO, kPluginName, kPluginName, kMfrName, kVendorVersion,
    kUniqueID, kMfrID,
    0,     // latency: the chain reports its own
    false, // MIDI in
    false, // MIDI out
    false, // third MIDI flag
    true,  // the state travels as one chunk
    0,     // an effect
    true,  // has an editor
    kEditorWidth, kEditorHeight, 502, 2008, 142, 570,
    false, // the host may not resize the editor
    kBundleID};
}
