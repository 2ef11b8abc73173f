#pragma once
// Holds the parameter objects and what the framework keeps of the configuration.
#include <memory>
#include <string>
#include <vector>

#include "Config.h"
#include "IByteChunk.h"
#include "IGEditorDelegate.h"
#include "IParam.h"

namespace iplug
{
class IPluginBase : public igraphics::IGEditorDelegate
{
public:
  explicit IPluginBase(const Config& config);

  IParam* GetParam(int paramIdx) override { return mParams[paramIdx].get(); }
  const IParam* GetParam(int paramIdx) const override { return mParams[paramIdx].get(); }
  int NParams() const override { return static_cast<int>(mParams.size()); }

  const char* GetPluginName() const { return mPluginName.c_str(); }
  const char* GetProductName() const { return mProductName.c_str(); }
  const char* GetMfrName() const { return mMfrName.c_str(); }
  const char* GetBundleID() const { return mBundleID.c_str(); }
  const char* GetChannelIOStr() const { return mChannelIOStr.c_str(); }
  int GetPluginVersion() const { return mVersion; }
  int GetUniqueID() const { return mUniqueID; }
  int GetMfrID() const { return mMfrID; }
  int NPresets() const { return mNPresets; }
  bool HasUI() const { return mHasUI; }
  bool DoesStateChunks() const { return mStateChunks; }
  bool DoesMIDIIn() const { return mMidiIn; }
  bool DoesMIDIOut() const { return mMidiOut; }
  int GetEditorWidth() const { return mEditorWidth; }
  int GetEditorHeight() const { return mEditorHeight; }
  int GetMinWidth() const override { return mMinWidth; }
  int GetMaxWidth() const override { return mMaxWidth; }
  int GetMinHeight() const override { return mMinHeight; }
  int GetMaxHeight() const override { return mMaxHeight; }

  // "v%d.%d.%d" of the vendor version's three fields.
  std::string GetPluginVersionString() const;

  // Every parameter's value as 8 bytes, index 0 first.
  bool SerializeParams(IByteChunk& chunk) const;
  // Reads the values back from startPos through each parameter's rounding and clamping, then
  // announces a reset of all parameters. A value cut short reads as 0.0 and ends the reading.
  // Returns the position behind the last value read, or -1.
  int UnserializeParams(const IByteChunk& chunk, int startPos);

  // The plug-in's whole state; by default just the parameter values.
  virtual bool SerializeState(IByteChunk& chunk) const { return SerializeParams(chunk); }
  virtual int UnserializeState(const IByteChunk& chunk, int startPos)
  {
    return UnserializeParams(chunk, startPos);
  }

private:
  std::vector<std::unique_ptr<IParam>> mParams;
  std::string mPluginName;
  std::string mProductName;
  std::string mMfrName;
  std::string mBundleID;
  std::string mChannelIOStr;
  int mVersion;
  int mUniqueID;
  int mMfrID;
  int mNPresets;
  bool mHasUI;
  bool mStateChunks;
  bool mMidiIn;
  bool mMidiOut;
  int mEditorWidth;
  int mEditorHeight;
  int mMinWidth;
  int mMaxWidth;
  int mMinHeight;
  int mMaxHeight;
};
} // namespace iplug
