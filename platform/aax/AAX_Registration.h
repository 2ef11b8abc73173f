#pragma once
// The module's registration: the exported entry, the SDK's entry behind it, and the description
// that the plug-in supplies.
#include "AAX_CHostServices.h"
#include "AAX_ICollection.h"

// Supplied by the plug-in: declares its effects into the host's collection.
AAX_Result GetEffectDescriptions(AAX_ICollection* collection);

// Runs the description; a result error raised inside it fails the registration with its code,
// and so does any other result but success.
AAX_Result AAXRegisterPlugin(AAX_ICollection* collection);

// The exported entry: the host's collection and its services (null for none), which stay set
// for the duration of the registration.
AAX_Result ACFRegisterPlugin(AAX_ICollection* collection, AAX_IHostServices* hostServices);
