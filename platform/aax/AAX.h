#pragma once
// Basic types and result codes of the stand-in AAX SDK.
#include <cstdint>

using AAX_Result = int32_t;
using AAX_CTypeID = uint32_t;
using AAX_CParamID = const char*;
using AAX_CBoolean = uint8_t;

enum AAX_EError : AAX_Result
{
  AAX_SUCCESS = 0,
  AAX_ERROR_INVALID_PARAMETER_ID = -20001,
  AAX_ERROR_NULL_OBJECT = -20004,
  AAX_ERROR_INVALID_CHUNK_INDEX = -20006,
  AAX_ERROR_INVALID_CHUNK_ID = -20007,
};

// Where a parameter update comes from.
enum AAX_EUpdateSource : int32_t
{
  AAX_eUpdateSource_Unspecified = 0,
  AAX_eUpdateSource_Parameter = 1,
  AAX_eUpdateSource_Chunk = 2,
  AAX_eUpdateSource_Delay = 3,
};

// Four characters, the first in the most significant byte.
constexpr AAX_CTypeID AAX_FourCC(const char (&code)[5])
{
  return (static_cast<AAX_CTypeID>(static_cast<unsigned char>(code[0])) << 24) |
         (static_cast<AAX_CTypeID>(static_cast<unsigned char>(code[1])) << 16) |
         (static_cast<AAX_CTypeID>(static_cast<unsigned char>(code[2])) << 8) |
         static_cast<AAX_CTypeID>(static_cast<unsigned char>(code[3]));
}

// A bus's channel layout: layout number x 65536 + channel count.
enum AAX_EStemFormat : int32_t
{
  AAX_eStemFormat_Mono = (0 << 16) | 1,
  AAX_eStemFormat_Stereo = (1 << 16) | 2,
  AAX_eStemFormat_None = -100 * 65536,
};

constexpr AAX_EStemFormat AAX_StemFormat(int32_t layout, int32_t channels)
{
  return static_cast<AAX_EStemFormat>(layout * 65536 + channels);
}

constexpr int32_t AAX_StemFormatChannelCount(AAX_EStemFormat format)
{
  return static_cast<int32_t>(static_cast<uint32_t>(format) & 0xFFFF);
}

enum AAX_EPlugInCategory : uint32_t
{
  AAX_ePlugInCategory_EQ = 1,
};

// Index of a field in an algorithm's per-instance context.
using AAX_CFieldIndex = int32_t;

// A factory or procedure handed to the host by address; the identifier says which it is.
using AAX_CProcPtr = void (*)();

enum AAX_CProcPtrID : int32_t
{
  kAAX_ProcPtrID_Create_EffectParameters = 0,
  kAAX_ProcPtrID_Create_EffectGUI = 1,
};

// The algorithm's entry: the contexts of the instances to render, end exclusive.
using AAX_CProcessProc = void (*)(void* const inInstancesBegin[], const void* inInstancesEnd);

enum AAX_EMIDINodeType : int32_t
{
  AAX_eMIDINodeType_LocalInput = 0,
  AAX_eMIDINodeType_LocalOutput = 1,
  AAX_eMIDINodeType_Global = 2,
  AAX_eMIDINodeType_Transport = 3,
};

// What a component declares about itself besides its fields.
enum AAX_EProperty : int32_t
{
  AAX_eProperty_ManufacturerID,
  AAX_eProperty_ProductID,
  AAX_eProperty_PlugInID_Native,
  AAX_eProperty_PlugInID_AudioSuite,
  AAX_eProperty_InputStemFormat,
  AAX_eProperty_OutputStemFormat,
  AAX_eProperty_HybridInputStemFormat,
  AAX_eProperty_HybridOutputStemFormat,
  AAX_eProperty_CanBypass,
  AAX_eProperty_LatencyContribution,
};

// A state chunk as the host hands it over: fSize bytes at fData, which the host allocates with
// the size that the effect reported.
struct AAX_SPlugInChunk
{
  int32_t fSize = 0;
  uint8_t* fData = nullptr;
};
