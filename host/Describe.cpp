// describe: registers the module as a host does and prints what the host learns.
#include <cstdio>
#include <string>
#include <vector>

#include "AAX_CEffectGUI.h"
#include "AAX_Registration.h"
#include "Commands.h"
#include "IPlugAAX.h"
#include "ParamArgs.h"
#include "RecordingCollection.h"
#include "Session.h"

namespace
{
const char* kHelp =
  "usage: orvante-host describe [--json]\n"
  "Registers the module with a recording collection, creates an instance through its data-model\n"
  "factory and prints what the host learns: the effect, its components, factories, identifier,\n"
  "maker and version, then the parameters the host sees, and last the values that render's\n"
  "--set and automation accept for each of them, with their display texts.\n"
  "  --json   print the same as one JSON object\n";

// Reaches the instance through Controller::GetSampleRate, for the parameter listing only;
// LearnSettables goes through a Session instead.
constexpr double kSampleRate = 48000.0;

// The host side that LearnParameters passes to Initialize: it answers with one fixed sample rate,
// and accepts a latency report without keeping it, since the printed latency comes from the
// component's declared property.
class Controller : public AAX_IController
{
public:
  AAX_Result GetSampleRate(double* sampleRate) const override
  {
    *sampleRate = kSampleRate;
    return AAX_SUCCESS;
  }
  AAX_Result SetSignalLatency(int32_t /*numSamples*/) override { return AAX_SUCCESS; }
};

// One component's declared properties, as Learn reads them. A property that was not declared is
// held as 0, so it can't be told from one declared as 0.
struct Component
{
  AAX_EStemFormat input;
  AAX_EStemFormat output;
  AAX_CTypeID manufacturer;
  AAX_CTypeID product;
  AAX_CTypeID native;
  AAX_CTypeID audioSuite;
  bool canBypass;
  bool usesTransport;
  std::vector<std::string> midiNodes;
  int32_t latency;
};

// What a value of a parameter stands for, where its texts do not say.
struct ValueMeaning
{
  const char* name;
  const char* meaning;
};

// LearnSettables finds these by exact, case-sensitive comparison with the parameter's name. A
// parameter renamed in the plug-in without a change here simply loses its explanation in both
// outputs.
constexpr ValueMeaning kMeanings[] = {
  {"Bypass", "1 (on, the default): the equaliser processes; 0 (off): the input passes through "
             "unprocessed and the latency is 0"},
  {kMasterBypassName, "the host's own bypass: 1 (on): audio passes without reaching the "
                      "plug-in; 0 (off, the default)"},
};

// A parameter as --set and automation take it.
struct Settable
{
  std::string name;
  // For the plug-in's own parameters this is the index plus one, so index 0 has the id "1"; the
  // master bypass has its own constant.
  std::string id;
  std::string unit;
  double min;
  double max;
  bool onOff;
  // Values that have a display text of their own, each with that text; empty for the master
  // bypass.
  std::vector<std::pair<double, std::string>> texts;
  std::string meaning;
};

// Reads the ranges and texts from the plug-in object inside a Session of its own, not from the
// instance LearnParameters makes. The loop runs one step past the plug-in's last parameter to take
// in the host's master bypass, so the result has NParams() + 1 entries.
std::vector<Settable> LearnSettables()
{
  Session session;
  const iplug::IPluginBase& plug = session.Plug();
  std::vector<Settable> settables;
  for (int i = 0; i <= plug.NParams(); ++i)
  {
    const bool master = i == MasterBypassIndex(plug);
    // The master bypass has no IParam behind it, so p is null for it. The choices below test
    // master before they touch p, and the loop over the texts tests p itself.
    const iplug::IParam* p = master ? nullptr : plug.GetParam(i);
    Settable settable{master ? kMasterBypassName : p->GetName(),
                      master ? iplug::kMasterBypassID : std::to_string(i + 1),
                      master ? "" : p->GetLabel(),
                      master ? 0.0 : p->GetMin(),
                      master ? 1.0 : p->GetMax(),
                      master || IsSwitch(*p),
                      {},
                      ""};
    for (int t = 0; p && t < p->NDisplayTexts(); ++t)
    {
      double value = 0.0;
      // The call returns the text and writes the value it belongs to through the pointer.
      const char* text = p->GetDisplayTextAtIdx(t, &value);
      settable.texts.emplace_back(value, text);
    }
    for (const ValueMeaning& meaning : kMeanings)
      if (settable.name == meaning.name)
        settable.meaning = meaning.meaning;
    settables.push_back(settable);
  }
  return settables;
}

// Everything the two printers need, gathered first so that text and JSON show the same facts. The
// effect pointer is borrowed from the RecordingCollection in Describe, which has to outlive this
// object; the other members hold their own data.
struct Learned
{
  const RecordedEffect* effect;
  std::string effectID;
  std::vector<Component> components;
  bool hasDataModelFactory;
  bool hasEditorFactory;
  std::string manufacturer;
  uint32_t version;
  std::vector<AAX_CParameter> parameters;
  std::vector<Settable> settables;
};

// Takes the bytes from the highest to the lowest and puts '?' for those outside printable ASCII,
// which keeps the result at four characters: 0x41424300 gives "ABC?".
std::string FourCCText(AAX_CTypeID code)
{
  std::string text;
  for (int shift = 24; shift >= 0; shift -= 8)
  {
    const char c = static_cast<char>((code >> shift) & 0xFF);
    text += c >= 0x20 && c < 0x7F ? c : '?';
  }
  return text;
}

std::string StemText(AAX_EStemFormat format)
{
  if (format == AAX_eStemFormat_Mono)
    return "mono";
  if (format == AAX_eStemFormat_Stereo)
    return "stereo";
  if (format == AAX_eStemFormat_None)
    return "none";
  // Other layouts are shown by number, taken from the bits above the lowest 16 of the format
  // value, with the channel count from the SDK's own function.
  return "layout " + std::to_string(static_cast<int32_t>(format) >> 16) + ", " +
         std::to_string(AAX_StemFormatChannelCount(format)) + " channels";
}

// The major number has the upper 16 bits and the two others a byte each, so 0x00010203 gives
// "1.2.3".
std::string VersionText(uint32_t version)
{
  return std::to_string((version >> 16) & 0xFFFF) + "." + std::to_string((version >> 8) & 0xFF) +
         "." + std::to_string(version & 0xFF);
}

// 17 significant digits are enough for a finite double to read back as the same value, at the
// price of texts such as 0.10000000000000001 for 0.1. The longest result, with sign, point and
// three-digit exponent, takes 24 characters and fits the buffer.
std::string Number(double value)
{
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

Component Learn(const RecordedComponent& recorded)
{
  // Reads 0 both when the component has no native property map and when the map lacks the
  // property, so the fields below need no checks of their own.
  const auto property = [&recorded](AAX_EProperty id) {
    return recorded.nativeProperties ? recorded.nativeProperties->Get(id).value_or(0) : 0;
  };
  Component component{static_cast<AAX_EStemFormat>(property(AAX_eProperty_InputStemFormat)),
                      static_cast<AAX_EStemFormat>(property(AAX_eProperty_OutputStemFormat)),
                      static_cast<AAX_CTypeID>(property(AAX_eProperty_ManufacturerID)),
                      static_cast<AAX_CTypeID>(property(AAX_eProperty_ProductID)),
                      static_cast<AAX_CTypeID>(property(AAX_eProperty_PlugInID_Native)),
                      static_cast<AAX_CTypeID>(property(AAX_eProperty_PlugInID_AudioSuite)),
                      property(AAX_eProperty_CanBypass) != 0,
                      false,
                      {},
                      property(AAX_eProperty_LatencyContribution)};
  for (const RecordedComponent::MIDINode& node : recorded.midiNodes)
  {
    // A transport node is recorded among the MIDI nodes but reported as a flag, so its name does
    // not show up in the list of MIDI nodes.
    if (node.type == AAX_eMIDINodeType_Transport)
      component.usesTransport = true;
    else
      component.midiNodes.push_back(node.name);
  }
  return component;
}

// The host's parameters of a new instance, made by the registered factory and initialised.
std::vector<AAX_CParameter> LearnParameters(AAX_CProcPtr factory)
{
  // The registry keeps factories under one generic procedure type. The cast has to name the real
  // signature, no arguments and a pointer to the instance, before the call.
  AAX_CEffectParameters* instance =
    reinterpret_cast<AAX_CEffectParameters* (*)()>(factory)();
  Controller controller;
  instance->Initialize(&controller);
  std::vector<AAX_CParameter> parameters;
  for (int32_t i = 0; i < instance->NumParameters(); ++i)
    parameters.push_back(*instance->GetParameter(i));
  instance->Release();
  return parameters;
}

// Calls the factory to see whether it yields an object, and releases that object at once; no
// editor view is opened.
bool EditorFactoryWorks(AAX_CProcPtr factory)
{
  AAX_IEffectGUI* gui = reinterpret_cast<AAX_IEffectGUI* (*)()>(factory)();
  if (!gui)
    return false;
  gui->Release();
  return true;
}

// Prints one labelled line per fact, then two tables. The host's parameters are rounded by %g to
// fit columns, while the settable values go through Number, so they can be copied into --set or an
// automation file without losing precision.
void PrintText(const Learned& learned)
{
  const RecordedEffect& effect = *learned.effect;
  for (const std::string& name : effect.names)
    std::printf("name                 %s\n", name.c_str());
  for (uint32_t category : effect.categories)
    std::printf("category             %u%s\n", category,
                category == AAX_ePlugInCategory_EQ ? " (EQ)" : "");
  for (size_t i = 0; i < learned.components.size(); ++i)
  {
    const Component& c = learned.components[i];
    std::printf("component %zu          %d in / %d out\n", i + 1,
                AAX_StemFormatChannelCount(c.input), AAX_StemFormatChannelCount(c.output));
    std::printf("  stem formats       %s / %s (%d / %d)\n", StemText(c.input).c_str(),
                StemText(c.output).c_str(), c.input, c.output);
    std::printf("  manufacturer       '%s'\n", FourCCText(c.manufacturer).c_str());
    std::printf("  product            '%s'\n", FourCCText(c.product).c_str());
    std::printf("  native type        '%s'\n", FourCCText(c.native).c_str());
    std::printf("  AudioSuite type    '%s'\n", FourCCText(c.audioSuite).c_str());
    std::printf("  bypass             %s\n", c.canBypass ? "allowed" : "not allowed");
    std::printf("  transport          %s\n", c.usesTransport ? "used" : "not used");
    std::string nodes;
    for (const std::string& node : c.midiNodes)
      nodes += (nodes.empty() ? "" : ", ") + node;
    std::printf("  MIDI nodes         %s\n", nodes.empty() ? "none" : nodes.c_str());
    std::printf("  latency            %d\n", c.latency);
  }
  std::printf("data-model factory   %s\n", learned.hasDataModelFactory ? "declared" : "missing");
  std::printf("editor factory       %s\n", learned.hasEditorFactory ? "declared" : "missing");
  std::printf("effect identifier    %s\n", learned.effectID.c_str());
  std::printf("manufacturer         %s\n", learned.manufacturer.c_str());
  std::printf("version              %s\n", VersionText(learned.version).c_str());
  // The widths here match those of the row format below; change both together or the headings
  // drift from their columns.
  std::printf("\n%-16s %-17s %9s %9s %9s %6s  %s\n", "id", "name", "default", "min", "max",
              "steps", "label");
  for (const AAX_CParameter& p : learned.parameters)
    std::printf("%-16s %-17s %9g %9g %9g %6d  %s\n", p.mID.c_str(), p.mName.c_str(),
                p.mDefaultValue, p.mMinValue, p.mMaxValue, p.mNumSteps, p.mLabel.c_str());
  std::printf("\nvalues that render's --set and automation take (names and texts in any case):\n");
  for (const Settable& s : learned.settables)
  {
    std::string values = Number(s.min) + " to " + Number(s.max) + (s.unit.empty() ? "" : " " + s.unit);
    // The first text follows the range after a semicolon and the rest after commas: a range of 0
    // to 1 with two texts gives "0 to 1; 0 = Low, 1 = High".
    for (size_t t = 0; t < s.texts.size(); ++t)
      values += (t ? ", " : "; ") + Number(s.texts[t].first) + " = " + s.texts[t].second;
    if (s.onOff)
      values += "; off = 0, on = 1";
    std::printf("%-17s %s\n", s.name.c_str(), values.c_str());
    if (!s.meaning.empty())
      std::printf("%-17s %s\n", "", s.meaning.c_str());
  }
}

std::string Quote(const std::string& text)
{
  std::string quoted = "\"";
  for (const char c : text)
  {
    if (c == '"' || c == '\\')
      quoted += std::string("\\") + c;
    else if (static_cast<unsigned char>(c) < 0x20)
    {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", c);
      quoted += escape;
    }
    else
      quoted += c;
  }
  return quoted + "\"";
}

// Joins a JSON array from whatever item returns for each element, which must be finished JSON,
// since nothing is quoted here. An empty list gives "[]".
template <typename List, typename Item>
std::string Array(const List& list, Item item)
{
  std::string text = "[";
  for (const auto& element : list)
  {
    // More than the opening bracket means that an element is already there.
    if (text.size() > 1)
      text += ',';
    text += item(element);
  }
  return text + "]";
}

// Builds the whole object in one string by hand and writes it with a single call. Strings that
// come from the module must pass through Quote, and commas are part of the literal that starts
// each following key.
void PrintJson(const Learned& learned)
{
  const RecordedEffect& effect = *learned.effect;
  std::string json = "{";
  json += "\"names\":" + Array(effect.names, Quote);
  json += ",\"categories\":" +
          Array(effect.categories, [](uint32_t category) { return std::to_string(category); });
  json += ",\"components\":" + Array(learned.components, [](const Component& c) {
            return "{\"inputChannels\":" + std::to_string(AAX_StemFormatChannelCount(c.input)) +
                   ",\"outputChannels\":" + std::to_string(AAX_StemFormatChannelCount(c.output)) +
                   ",\"inputStemFormat\":" + std::to_string(c.input) +
                   ",\"outputStemFormat\":" + std::to_string(c.output) +
                   ",\"manufacturerID\":" + Quote(FourCCText(c.manufacturer)) +
                   ",\"productID\":" + Quote(FourCCText(c.product)) +
                   ",\"nativeID\":" + Quote(FourCCText(c.native)) +
                   ",\"audioSuiteID\":" + Quote(FourCCText(c.audioSuite)) +
                   ",\"canBypass\":" + (c.canBypass ? "true" : "false") +
                   ",\"usesTransport\":" + (c.usesTransport ? "true" : "false") +
                   ",\"midiNodes\":" + Array(c.midiNodes, Quote) +
                   ",\"latency\":" + std::to_string(c.latency) + "}";
          });
  // The first literal is made a std::string because two plain character pointers can't be joined
  // with +.
  json += std::string(",\"factories\":{\"dataModel\":") +
          (learned.hasDataModelFactory ? "true" : "false") +
          ",\"editor\":" + (learned.hasEditorFactory ? "true" : "false") + "}";
  json += ",\"effectID\":" + Quote(learned.effectID);
  json += ",\"manufacturer\":" + Quote(learned.manufacturer);
  json += ",\"version\":" + Quote(VersionText(learned.version));
  json += ",\"parameters\":" + Array(learned.parameters, [](const AAX_CParameter& p) {
            return "{\"id\":" + Quote(p.mID) + ",\"name\":" + Quote(p.mName) +
                   ",\"default\":" + Number(p.mDefaultValue) + ",\"min\":" + Number(p.mMinValue) +
                   ",\"max\":" + Number(p.mMaxValue) + ",\"steps\":" + std::to_string(p.mNumSteps) +
                   ",\"type\":" +
                   Quote(p.mType == AAX_eParameterType_Continuous ? "continuous" : "discrete") +
                   ",\"label\":" + Quote(p.mLabel) + "}";
          });
  json += ",\"settable\":" + Array(learned.settables, [](const Settable& s) {
            return "{\"name\":" + Quote(s.name) + ",\"id\":" + Quote(s.id) +
                   ",\"unit\":" + Quote(s.unit) + ",\"min\":" + Number(s.min) +
                   ",\"max\":" + Number(s.max) + ",\"onOff\":" + (s.onOff ? "true" : "false") +
                   ",\"texts\":" + Array(s.texts, [](const std::pair<double, std::string>& t) {
                     return "{\"value\":" + Number(t.first) + ",\"text\":" + Quote(t.second) + "}";
                   }) +
                   (s.meaning.empty() ? "" : ",\"meaning\":" + Quote(s.meaning)) + "}";
          });
  json += "}\n";
  std::fputs(json.c_str(), stdout);
}
} // namespace

// Checks the options before it touches the module, then registers, gathers everything into Learned
// and prints it once. Options are taken in order and the first decisive one ends the loop: "--help
// --x" prints the help, while "--x --help" is a usage error.
int Describe(const Args& args)
{
  bool json = false;
  for (const auto& arg : args)
  {
    if (arg == "--help" || arg == "-h")
    {
      std::fputs(kHelp, stdout);
      std::fputs(kExitCodesHelp, stdout);
      return kExitDone;
    }
    if (arg == "--json")
    {
      json = true;
      continue;
    }
    std::fprintf(stderr,
                 "orvante-host describe: unknown option '%s'; run 'orvante-host describe --help'\n",
                 arg.c_str());
    return kExitUsage;
  }

  // Both stay alive until the end of the function, since learned keeps a pointer to an effect
  // recorded in the collection.
  RecordingCollection collection;
  RecordingHostServices services;
  const AAX_Result result = ACFRegisterPlugin(&collection, &services);
  // A successful result without effects counts as a failure too, which is what makes front() below
  // valid.
  if (result != AAX_SUCCESS || collection.effects.empty())
  {
    std::fprintf(stderr, "orvante-host describe: registration failed with result %d (%zu assertion "
                 "reports)\n", result, services.reports.size());
    return kExitFailed;
  }

  // Only the first registered effect is described.
  const RecordingCollection::Effect& declared = collection.effects.front();
  const RecordedEffect& effect = *declared.descriptor;
  // The values follow the order of Learned's fields. The empty lists and the false for the editor
  // factory are placeholders that the steps below fill in.
  Learned learned{&effect,
                  declared.id,
                  {},
                  effect.procs.count(kAAX_ProcPtrID_Create_EffectParameters) > 0,
                  false,
                  collection.manufacturerName.value_or(""),
                  collection.packageVersion.value_or(0),
                  {},
                  {}};
  for (const RecordedComponent* component : effect.components)
    learned.components.push_back(Learn(*component));
  // The flag comes from the same map, so at() finds its entry whenever this branch runs.
  if (learned.hasDataModelFactory)
    learned.parameters = LearnParameters(effect.procs.at(kAAX_ProcPtrID_Create_EffectParameters));
  const auto editor = effect.procs.find(kAAX_ProcPtrID_Create_EffectGUI);
  // The entry must exist and its factory must return an object; the order of the tests keeps the
  // end iterator from being dereferenced.
  learned.hasEditorFactory = editor != effect.procs.end() && EditorFactoryWorks(editor->second);
  learned.settables = LearnSettables();

  if (json)
    PrintJson(learned);
  else
    PrintText(learned);
  return kExitDone;
}
