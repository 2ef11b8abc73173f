/*
 * Copies the configuration into members, creates the parameter objects and moves their values to
 * and from a byte chunk. The chunk carries no index or count, so writing and reading must walk the
 * same parameters in the same order.
 */
#include "IPluginBase.h"

#include <algorithm>

namespace iplug
{
// The size limits are sorted here, so a minimum of 900 with a maximum of 600 is kept as 600 to
// 900.
IPluginBase::IPluginBase(const Config& config)
: mPluginName(config.pluginName)
, mProductName(config.productName)
, mMfrName(config.mfrName)
, mBundleID(config.bundleID)
, mChannelIOStr(config.channelIOStr)
, mVersion(config.vendorVersion)
, mUniqueID(config.uniqueID)
, mMfrID(config.mfrID)
, mNPresets(config.nPresets)
, mHasUI(config.plugHasUI)
, mStateChunks(config.plugDoesChunks)
, mMidiIn(config.plugDoesMidiIn)
, mMidiOut(config.plugDoesMidiOut)
, mEditorWidth(config.plugWidth)
, mEditorHeight(config.plugHeight)
, mMinWidth(std::min(config.plugMinWidth, config.plugMaxWidth))
, mMaxWidth(std::max(config.plugMinWidth, config.plugMaxWidth))
, mMinHeight(std::min(config.plugMinHeight, config.plugMaxHeight))
, mMaxHeight(std::max(config.plugMinHeight, config.plugMaxHeight))
{
  mParams.reserve(static_cast<size_t>(config.nParams));
  for (int i = 0; i < config.nParams; ++i)
    mParams.push_back(std::make_unique<IParam>());
}

bool IPluginBase::SerializeParams(IByteChunk& chunk) const
{
  for (int i = 0; i < NParams(); ++i)
  {
    const double value = GetParam(i)->Value();
    chunk.Put(&value);
  }
  return true;
}

int IPluginBase::UnserializeParams(const IByteChunk& chunk, int startPos)
{
  int pos = startPos;
  for (int i = 0; i < NParams() && pos >= 0; ++i)
  {
    double value = 0.0;
    pos = chunk.Get(&value, pos);
    // Runs before the loop tests pos again, so the parameter whose bytes ran out is set too, while
    // those after it keep their current values.
    GetParam(i)->Set(value);
  }
  OnParamReset(kPresetRecall);
  return pos;
}

std::string IPluginBase::GetPluginVersionString() const
{
  WDL_String text;
  // 0x00010203 gives "v1.2.3".
  text.SetFormatted(32, "v%d.%d.%d", (mVersion >> 16) & 0xFFFF, (mVersion >> 8) & 0xFF,
                    mVersion & 0xFF);
  return text.Get();
}
} // namespace iplug
