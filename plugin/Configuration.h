#pragma once
// The configuration record handed to the framework, and the values the host description shares.
#include <cstdint>

#include "Config.h"

// Four characters, the first in the most significant byte.
constexpr int32_t FourCC(const char (&code)[5])
{
  return static_cast<int32_t>((static_cast<uint32_t>(static_cast<unsigned char>(code[0])) << 24) |
                              (static_cast<uint32_t>(static_cast<unsigned char>(code[1])) << 16) |
                              (static_cast<uint32_t>(static_cast<unsigned char>(code[2])) << 8) |
                              static_cast<uint32_t>(static_cast<unsigned char>(code[3])));
}

constexpr const char* kPluginName = "ORVANTE";
constexpr const char* kMfrName = "Quillmere";
constexpr const char* kChannelIO = "1-1 2-2";
constexpr const char* kBundleID = ORVANTE_BUNDLE_ID;
constexpr int32_t kVendorVersion = 0x00020000;
constexpr int32_t kUniqueID = FourCC("Vrn1");
constexpr int32_t kMfrID = FourCC("Zdrk");
constexpr int kEditorWidth = 1004;
constexpr int kEditorHeight = 285;

iplug::Config MakeConfig();
