#pragma once
// What the host learns at registration: one effect with a component per channel configuration.
#include <array>
#include <string>

#include "AAX_CIPlugParameters.h"
#include "IPlugProcessor.h"

// The stem format of a bus of this many channels; AAX_eStemFormat_None where none fits.
AAX_EStemFormat StemFormatForChannels(int channels);

// Names of the extra output stems; they must outlive the description of the component.
using AuxOutputStemNames = std::array<std::string, iplug::AAX_SIPlugSetupInfo::kMaxAuxOutputStems>;

// Fills a component's record from one channel configuration and its two type codes.
void SetupConfiguration(const iplug::IOConfig& config, AAX_CTypeID nativeID,
                        AAX_CTypeID audioSuiteID, const char* midiNodeName,
                        AuxOutputStemNames& auxNames, iplug::AAX_SIPlugSetupInfo& setup);
