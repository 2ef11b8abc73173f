/*
 * Implements the registration interfaces with objects whose public fields can be read back
 * afterwards. RecordingCollection owns the log and the effects, an effect owns the components it
 * made, and a component owns its property maps; each of them refers to the same log. The public
 * lists hold plain pointers to these objects, so what is read from them is valid only while the
 * collection lives.
 */
#pragma once
// The host's side of registration: a collection that keeps all that a module declares, logs
// every call it receives in order, and can make any of them fail.
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AAX_CHostServices.h"
#include "AAX_ICollection.h"

// The calls in order, as "collection.AddEffect(com.example)", "descriptor.AddName(X)",
// "component.AddAudioIn(0)" or "properties.AddProperty(4, 65538)".
class CallLog
{
public:
  // Decides the result of the call with this index and text; unset, every call succeeds. A
  // failed New... call gives null.
  std::function<AAX_Result(size_t index, const std::string& call)> inject;

  AAX_Result Record(std::string call);
  // Includes the calls that inject made fail.
  const std::vector<std::string>& Calls() const { return mCalls; }

private:
  std::vector<std::string> mCalls;
};

// One property map, with one value per property. Only accepted values can be read back.
class RecordedProperties : public AAX_IPropertyMap
{
public:
  explicit RecordedProperties(CallLog& log) : mLog(log) {}
  AAX_Result AddProperty(AAX_EProperty property, int32_t value) override;
  std::optional<int32_t> Get(AAX_EProperty property) const;

private:
  // Borrowed: the log must outlive the map.
  CallLog& mLog;
  std::map<AAX_EProperty, int32_t> mProperties;
};

// One component of an effect. The fields below describe accepted calls only; the log also has the
// refused ones.
class RecordedComponent : public AAX_IComponentDescriptor
{
public:
  struct MIDINode
  {
    AAX_EMIDINodeType type;
    std::string name;
    uint32_t mask;
  };
  struct AuxOutputStem
  {
    AAX_EStemFormat format;
    std::string name;
  };

  explicit RecordedComponent(CallLog& log) : mLog(log) {}

  AAX_Result AddAudioIn(AAX_CFieldIndex field) override;
  AAX_Result AddAudioOut(AAX_CFieldIndex field) override;
  AAX_Result AddAudioBufferLength(AAX_CFieldIndex field) override;
  AAX_Result AddSideChainIn(AAX_CFieldIndex field) override;
  AAX_Result AddAuxOutputStem(AAX_CFieldIndex field, AAX_EStemFormat format,
                              const char* name) override;
  AAX_Result AddMIDINode(AAX_CFieldIndex field, AAX_EMIDINodeType type, const char* name,
                         uint32_t channelMask) override;
  AAX_Result AddMeters(AAX_CFieldIndex field, const AAX_CTypeID* meterIDs,
                       uint32_t numMeters) override;
  AAX_Result AddPrivateData(AAX_CFieldIndex field, int32_t size) override;
  AAX_IPropertyMap* NewPropertyMap() override;
  AAX_Result AddProcessProc_Native(AAX_CProcessProc proc, AAX_IPropertyMap* properties) override;

  // These flags tell that at least one such call succeeded, not how many did or for which field.
  bool hasAudioIn = false;
  bool hasAudioOut = false;
  bool hasSideChainIn = false;
  // The total over all accepted AddMeters calls.
  uint32_t numMeters = 0;
  std::vector<AuxOutputStem> auxOutputStems;
  std::vector<MIDINode> midiNodes;
  AAX_CProcessProc nativeProc = nullptr;
  // Not owned. Null until a process procedure is accepted, and also when that one came without
  // properties.
  const RecordedProperties* nativeProperties = nullptr;

private:
  CallLog& mLog;
  // Owns every map made, whether or not a procedure ever used it.
  std::vector<std::unique_ptr<RecordedProperties>> mPropertyMaps;
};

// One effect under registration. It can be filled before or after AddEffect, as the collection
// keeps a pointer to it and not a copy.
class RecordedEffect : public AAX_IEffectDescriptor
{
public:
  explicit RecordedEffect(CallLog& log) : mLog(log) {}

  AAX_IComponentDescriptor* NewComponentDescriptor() override;
  AAX_Result AddComponent(AAX_IComponentDescriptor* component) override;
  AAX_Result AddName(const char* name) override;
  AAX_Result AddCategory(uint32_t category) override;
  AAX_Result AddProcPtr(AAX_CProcPtr proc, AAX_CProcPtrID procID) override;

  std::vector<std::string> names;
  std::vector<uint32_t> categories;
  // Only the components passed to AddComponent; one that was made and then dropped is in mMade
  // alone.
  std::vector<const RecordedComponent*> components;
  std::map<AAX_CProcPtrID, AAX_CProcPtr> procs;

private:
  CallLog& mLog;
  std::vector<std::unique_ptr<RecordedComponent>> mMade;
};

class RecordingCollection : public AAX_ICollection
{
public:
  AAX_IEffectDescriptor* NewDescriptor() override;
  AAX_Result AddEffect(const char* effectID, AAX_IEffectDescriptor* descriptor) override;
  AAX_Result AddPackageName(const char* name) override;
  AAX_Result SetManufacturerName(const char* name) override;
  AAX_Result SetPackageVersion(uint32_t version) override;

  // Every object made below holds a reference to this log, so the collection must not be moved
  // once NewDescriptor has been called.
  CallLog log;
  struct Effect
  {
    std::string id;
    const RecordedEffect* descriptor;
  };
  std::vector<Effect> effects;
  std::vector<std::string> packageNames;
  // Empty until a call succeeds, so a name never set differs from one set to an empty text.
  std::optional<std::string> manufacturerName;
  std::optional<uint32_t> packageVersion;

private:
  // Declared after log and therefore destroyed before it, so no descriptor outlives the log it
  // refers to.
  std::vector<std::unique_ptr<RecordedEffect>> mDescriptors;
};

// The host's assertion service: keeps every report.
class RecordingHostServices : public AAX_IHostServices
{
public:
  // Holds copies of the texts, so a report does not depend on the caller's pointers. A null one is
  // stored as "(null)".
  struct Report
  {
    std::string file;
    int32_t line;
    std::string note;
    int32_t flags;
  };

  AAX_Result HandleAssertFailure(const char* file, int32_t line, const char* note,
                                 int32_t flags) override;

  std::vector<Report> reports;
};
