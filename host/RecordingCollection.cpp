/*
 * Plays the host's part while a plug-in registers itself. Each registration call is first turned
 * into text and passed to CallLog::Record, whose result the method returns; what the call declared
 * is kept only on AAX_SUCCESS. All objects write to the collection's one log, so their calls form
 * a single sequence. A New... call creates an object that its maker owns, but it counts as
 * declared only when AddEffect, AddComponent or AddProcessProc_Native hands it back.
 */
#include "RecordingCollection.h"

#include <initializer_list>
#include <utility>

namespace
{
// A std::string cannot be built from a null pointer, so null gets a visible text of its own.
std::string Text(const char* text) { return text ? text : "(null)"; }

std::string Call(const char* target, const char* operation, std::initializer_list<std::string> args)
{
  std::string call = std::string(target) + "." + operation + "(";
  // The first argument is recognised by its address, not its value, so equal arguments still get
  // their comma: "component.AddPrivateData(4, 4)".
  for (const std::string& arg : args)
    call += (&arg == args.begin() ? "" : ", ") + arg;
  return call + ")";
}

// long long holds both int32_t and uint32_t values unchanged, so a full 32-bit mask prints as
// 4294967295 and not as -1.
std::string Number(long long value) { return std::to_string(value); }
} // namespace

AAX_Result CallLog::Record(std::string call)
{
  // Logged before the result is decided, so a call that is made to fail appears in the log as
  // well.
  mCalls.push_back(std::move(call));
  // The first call has index 0. inject receives a reference into mCalls, so it must not record a
  // further call while it still uses the text.
  return inject ? inject(mCalls.size() - 1, mCalls.back()) : AAX_SUCCESS;
}

AAX_Result RecordedProperties::AddProperty(AAX_EProperty property, int32_t value)
{
  const AAX_Result result =
    mLog.Record(Call("properties", "AddProperty", {Number(property), Number(value)}));
  // Adding a property again replaces its value; a refused call leaves the earlier one.
  if (result == AAX_SUCCESS)
    mProperties[property] = value;
  return result;
}

std::optional<int32_t> RecordedProperties::Get(AAX_EProperty property) const
{
  // An absent property gives nullopt, which keeps it apart from one that was set to 0.
  const auto found = mProperties.find(property);
  return found == mProperties.end() ? std::nullopt : std::optional<int32_t>(found->second);
}

AAX_Result RecordedComponent::AddAudioIn(AAX_CFieldIndex field)
{
  const AAX_Result result = mLog.Record(Call("component", "AddAudioIn", {Number(field)}));
  // Once true it stays true, even if a later call is refused.
  hasAudioIn = hasAudioIn || result == AAX_SUCCESS;
  return result;
}

AAX_Result RecordedComponent::AddAudioOut(AAX_CFieldIndex field)
{
  const AAX_Result result = mLog.Record(Call("component", "AddAudioOut", {Number(field)}));
  hasAudioOut = hasAudioOut || result == AAX_SUCCESS;
  return result;
}

AAX_Result RecordedComponent::AddAudioBufferLength(AAX_CFieldIndex field)
{
  // Leaves its trace in the log only; no field of the component reflects it.
  return mLog.Record(Call("component", "AddAudioBufferLength", {Number(field)}));
}

AAX_Result RecordedComponent::AddSideChainIn(AAX_CFieldIndex field)
{
  const AAX_Result result = mLog.Record(Call("component", "AddSideChainIn", {Number(field)}));
  hasSideChainIn = hasSideChainIn || result == AAX_SUCCESS;
  return result;
}

AAX_Result RecordedComponent::AddAuxOutputStem(AAX_CFieldIndex field, AAX_EStemFormat format,
                                               const char* name)
{
  const AAX_Result result = mLog.Record(
    Call("component", "AddAuxOutputStem", {Number(field), Number(format), Text(name)}));
  // The field index is not kept here and can be read only from the log.
  if (result == AAX_SUCCESS)
    auxOutputStems.push_back({format, Text(name)});
  return result;
}

AAX_Result RecordedComponent::AddMIDINode(AAX_CFieldIndex field, AAX_EMIDINodeType type,
                                          const char* name, uint32_t channelMask)
{
  const AAX_Result result = mLog.Record(Call(
    "component", "AddMIDINode", {Number(field), Number(type), Text(name), Number(channelMask)}));
  if (result == AAX_SUCCESS)
    midiNodes.push_back({type, Text(name), channelMask});
  return result;
}

AAX_Result RecordedComponent::AddMeters(AAX_CFieldIndex field, const AAX_CTypeID* /*meterIDs*/,
                                        uint32_t count)
{
  // The meter IDs are neither read nor logged; only their count matters here.
  const AAX_Result result =
    mLog.Record(Call("component", "AddMeters", {Number(field), Number(count)}));
  if (result == AAX_SUCCESS)
    numMeters += count;
  return result;
}

AAX_Result RecordedComponent::AddPrivateData(AAX_CFieldIndex field, int32_t size)
{
  return mLog.Record(Call("component", "AddPrivateData", {Number(field), Number(size)}));
}

AAX_IPropertyMap* RecordedComponent::NewPropertyMap()
{
  // A refused call creates nothing, but it still takes an index in the log.
  if (mLog.Record(Call("component", "NewPropertyMap", {})) != AAX_SUCCESS)
    return nullptr;
  // The map is allocated on its own, so the pointer stays valid when the vector grows.
  return mPropertyMaps.emplace_back(std::make_unique<RecordedProperties>(mLog)).get();
}

AAX_Result RecordedComponent::AddProcessProc_Native(AAX_CProcessProc proc,
                                                    AAX_IPropertyMap* properties)
{
  // The text leaves out both pointers, whose values can differ from run to run.
  const AAX_Result result = mLog.Record(Call("component", "AddProcessProc_Native", {}));
  if (result == AAX_SUCCESS)
  {
    // A second successful call replaces the first procedure together with its properties.
    nativeProc = proc;
    // The cast is unchecked: the map must be one that NewPropertyMap made, or null.
    nativeProperties = static_cast<const RecordedProperties*>(properties);
  }
  return result;
}

AAX_IComponentDescriptor* RecordedEffect::NewComponentDescriptor()
{
  if (mLog.Record(Call("descriptor", "NewComponentDescriptor", {})) != AAX_SUCCESS)
    return nullptr;
  return mMade.emplace_back(std::make_unique<RecordedComponent>(mLog)).get();
}

AAX_Result RecordedEffect::AddComponent(AAX_IComponentDescriptor* component)
{
  const AAX_Result result = mLog.Record(Call("descriptor", "AddComponent", {}));
  // Adding one component twice lists it twice. The cast relies on it coming from
  // NewComponentDescriptor.
  if (result == AAX_SUCCESS)
    components.push_back(static_cast<const RecordedComponent*>(component));
  return result;
}

AAX_Result RecordedEffect::AddName(const char* name)
{
  const AAX_Result result = mLog.Record(Call("descriptor", "AddName", {Text(name)}));
  // Names keep their order of arrival, duplicates included.
  if (result == AAX_SUCCESS)
    names.push_back(Text(name));
  return result;
}

AAX_Result RecordedEffect::AddCategory(uint32_t category)
{
  const AAX_Result result = mLog.Record(Call("descriptor", "AddCategory", {Number(category)}));
  if (result == AAX_SUCCESS)
    categories.push_back(category);
  return result;
}

AAX_Result RecordedEffect::AddProcPtr(AAX_CProcPtr proc, AAX_CProcPtrID procID)
{
  const AAX_Result result = mLog.Record(Call("descriptor", "AddProcPtr", {Number(procID)}));
  // A later pointer for the same ID replaces the earlier one.
  if (result == AAX_SUCCESS)
    procs[procID] = proc;
  return result;
}

AAX_IEffectDescriptor* RecordingCollection::NewDescriptor()
{
  if (log.Record(Call("collection", "NewDescriptor", {})) != AAX_SUCCESS)
    return nullptr;
  return mDescriptors.emplace_back(std::make_unique<RecordedEffect>(log)).get();
}

AAX_Result RecordingCollection::AddEffect(const char* effectID, AAX_IEffectDescriptor* descriptor)
{
  const AAX_Result result = log.Record(Call("collection", "AddEffect", {Text(effectID)}));
  // The descriptor is only borrowed here; mDescriptors owns it, and the cast relies on
  // NewDescriptor having made it.
  if (result == AAX_SUCCESS)
    effects.push_back({Text(effectID), static_cast<const RecordedEffect*>(descriptor)});
  return result;
}

AAX_Result RecordingCollection::AddPackageName(const char* name)
{
  const AAX_Result result = log.Record(Call("collection", "AddPackageName", {Text(name)}));
  if (result == AAX_SUCCESS)
    packageNames.push_back(Text(name));
  return result;
}

AAX_Result RecordingCollection::SetManufacturerName(const char* name)
{
  const AAX_Result result = log.Record(Call("collection", "SetManufacturerName", {Text(name)}));
  // The last accepted name wins, unlike package names, which accumulate.
  if (result == AAX_SUCCESS)
    manufacturerName = Text(name);
  return result;
}

AAX_Result RecordingCollection::SetPackageVersion(uint32_t version)
{
  const AAX_Result result = log.Record(Call("collection", "SetPackageVersion", {Number(version)}));
  if (result == AAX_SUCCESS)
    packageVersion = version;
  return result;
}

AAX_Result RecordingHostServices::HandleAssertFailure(const char* file, int32_t line,
                                                      const char* note, int32_t flags)
{
  // Reports bypass the CallLog, so an assertion does not shift the indices that inject sees.
  reports.push_back({Text(file), line, Text(note), flags});
  return AAX_SUCCESS;
}
