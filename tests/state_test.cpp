// The state chunk as a host sees it: its bytes, loads of every length, the values a load
// applies, the editor fields, and the host's chunk requests.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Parameters.h"
#include "StateFile.h"
#include "state_probe.h"

namespace
{
// Tests the plug-in's one state chunk by building its bytes by hand, loading them into a probe and
// comparing values, events, return codes and saved bytes. The chunk is 172 bytes: width, height
// and draw scale in 4 bytes each, then 20 doubles in parameter order, so parameter i starts at
// byte 12 + 8 * i. The loading tests mostly start from one value set and load the other, which
// shows whether a value was applied or kept. The fixture further down runs the same layout through
// files on disk, where an odd size also yields a warning text.
constexpr size_t kStateSize = 172;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Values different from the defaults and from each other, all on their grids and in range.
const std::vector<double> kSourceValues = {3, -7.5, 12, 5, 17.3, 88, 2, -0.1, 0, 4, 6.6, 100,
                                           177, 9.9, 71, -23.5, 11.2, 0, 1, 1};
// Differs from kSourceValues at all 20 positions, so a comparison after a load tells for any
// parameter whether it was replaced or kept. A new parameter needs a differing pair here too.
const std::vector<double> kTargetValues = {1, 4.2, 61, 2, -3.3, 15, 4, 8.8, 97, 1, -12.1, 33,
                                           410, 15.5, 20, 6.1, -4.4, 1, 0, 0};

// Sets the parameters directly, which leaves the probe's event list empty. Tests that load
// afterwards rely on this when they compare the events from the first one on.
std::unique_ptr<StateProbe> WithValues(const std::vector<double>& values)
{
  auto plug = std::make_unique<StateProbe>();
  for (int i = 0; i < kNumParams; ++i)
    plug->GetParam(i)->Set(values[static_cast<size_t>(i)]);
  return plug;
}

// The OnParamChange events of one load, in index order and counted from 0, unlike the host events,
// which count from 1.
std::vector<std::string> ChangesInOrder()
{
  std::vector<std::string> events;
  for (int i = 0; i < kNumParams; ++i)
    events.push_back("change " + std::to_string(i));
  return events;
}

// Reads the table instead of repeating numbers, so a changed default does not need a second edit
// here. The order of the rows must be the order of the parameters.
std::vector<double> Defaults()
{
  std::vector<double> values;
  for (const ParameterSpec& row : kParameterTable)
    values.push_back(row.defaultValue);
  return values;
}

TEST(StateChunk, FreshPlugInWritesZeroEditorFieldsThenTheDefaults)
{
  StateProbe plug;
  uint32_t size = 0;
  EXPECT_EQ(plug.GetChunkSize(kChunkID, &size), AAX_SUCCESS);
  EXPECT_EQ(size, kStateSize);

  // The whole-chunk comparison would still pass if the table and the writer were reordered
  // together. The two reads by fixed offset pin the layout: 148 is 12 + 8 * 17 and 116 is 12 + 8 *
  // 13.
  const std::vector<uint8_t> bytes = plug.Save();
  EXPECT_EQ(bytes, ChunkBytes(0, 0, 0.0f, Defaults()));
  EXPECT_EQ(ReadAt<double>(bytes, 148), 1.0);  // "Bypass"
  EXPECT_EQ(ReadAt<double>(bytes, 116), 20.0); // "Lowpass-Filter"
}

TEST(StateChunk, SaveAndLoadIntoAFreshPlugInIsBitIdentical)
{
  auto source = WithValues(kSourceValues);
  // A double that uses its full precision, one step above 1/3, so a detour through float, decimal
  // text or a 0.1 grid would change its bits.
  source->GetParam(kLowGain)->Set(std::nextafter(1.0 / 3.0, 1.0));
  const std::vector<uint8_t> saved = source->Save();

  StateProbe fresh;
  EXPECT_EQ(fresh.Load(saved), AAX_SUCCESS);
  // Compares the 8 bytes of each double, because == would also accept -0.0 for 0.0.
  for (int i = 0; i < kNumParams; ++i)
    EXPECT_EQ(std::memcmp(&source->Values()[i], &fresh.Values()[i], 8), 0) << "parameter " << i;
  EXPECT_EQ(fresh.Save(), saved);
}

TEST(StateChunk, LoadTellsTheHostEveryValueThenRefreshesTheEditor)
{
  StateProbe plug;
  ASSERT_EQ(plug.Load(ChunkBytes(0, 0, 0.0f, kSourceValues)), AAX_SUCCESS);

  // The expected order is all 20 parameter changes, then all 20 host notifications, then one
  // editor refresh. Notifying inside the change loop would fail here even with the right values.
  std::vector<std::string> expected = ChangesInOrder();
  for (int i = 0; i < kNumParams; ++i)
    expected.push_back("host " + std::to_string(i + 1));
  expected.push_back("restore");
  EXPECT_EQ(plug.events, expected);
  for (int i = 0; i < kNumParams; ++i)
    EXPECT_EQ(plug.hostValues[static_cast<size_t>(i)], plug.GetParam(i)->GetNormalized());
  // The host receives normalized positions, not plain values. The range of 20 to 650 is squared,
  // so 177 gives sqrt(157 / 630), about 0.499, where a linear mapping would give about 0.249.
  EXPECT_DOUBLE_EQ(plug.hostValues[kHighpass], std::sqrt((177.0 - 20.0) / 630.0));
}

// Every length short of a full chunk: what is there in full applies, a value cut short and those
// after it keep what they had, OnParamChange still runs for all 20, and the host hears success.
TEST(StateChunk, ShortChunksApplyWhatIsThereInFull)
{
  const std::vector<uint8_t> full = ChunkBytes(1100, 300, 1.25f, kSourceValues);
  for (size_t length = 0; length < kStateSize; ++length)
  {
    SCOPED_TRACE("length " + std::to_string(length));
    // A new plug-in for each length, so that neither values nor editor fields from a longer or
    // shorter load carry over.
    auto plug = WithValues(kTargetValues);
    const std::vector<uint8_t> bytes(full.begin(), full.begin() + static_cast<long>(length));
    EXPECT_EQ(plug->Load(bytes), AAX_SUCCESS);

    // The guard is needed because length is unsigned: 5 - 12 would wrap to a huge count. Length 19
    // gives 0 values, 20 gives 1, 100 gives 11 and 171 gives 19.
    const size_t complete = length < 12 ? 0 : (length - 12) / 8;
    std::vector<double> expected = kTargetValues;
    std::copy(kSourceValues.begin(), kSourceValues.begin() + static_cast<long>(complete),
              expected.begin());
    EXPECT_EQ(plug->Values(), expected);
    // Only the first 20 events are compared, since host notifications and the refresh follow them.
    EXPECT_EQ(std::vector<std::string>(plug->events.begin(), plug->events.begin() + kNumParams),
              ChangesInOrder());

    // Editor fields cut short count as absent: the kept ones (none yet) stay.
    const std::vector<uint8_t> saved = plug->Save();
    // The three fields stand or fall together: at length 8 both width and height are there in
    // full, yet neither is kept because the scale is missing.
    EXPECT_EQ(ReadAt<int32_t>(saved, 0), length >= 12 ? 1100 : 0);
    EXPECT_EQ(ReadAt<int32_t>(saved, 4), length >= 12 ? 300 : 0);
    EXPECT_EQ(ReadAt<float>(saved, 8), length >= 12 ? 1.25f : 0.0f);

    iplug::IByteChunk chunk;
    chunk.PutBytes(bytes.data(), static_cast<int>(bytes.size()));
    // Direct deserialising reports the shortage as -1, although the same bytes loaded through the
    // host's call return success.
    EXPECT_EQ(plug->UnserializeState(chunk, 0), -1);

    // An editor opens at the kept size only when all three are non-zero; opening one is slow,
    // so only around the editor fields and at the longest short chunk.
    if (length > 20 && length != kStateSize - 1)
      continue;
    plug->OpenWindow(nullptr);
    ASSERT_NE(plug->GetUI(), nullptr);
    // With nothing kept, the editor falls back to its built-in size and a scale of 1, which is
    // what lengths below 12 must show.
    EXPECT_EQ(plug->GetUI()->Width(), length >= 12 ? 1100 : kEditorWidth);
    EXPECT_EQ(plug->GetUI()->Height(), length >= 12 ? 300 : kEditorHeight);
    EXPECT_EQ(plug->GetUI()->GetDrawScale(), length >= 12 ? 1.25f : 1.0f);
    plug->CloseWindow();
  }
}

TEST(StateChunk, BytesBehindAFullChunkAreIgnored)
{
  std::vector<uint8_t> longer = ChunkBytes(1100, 300, 1.25f, kSourceValues);
  const std::vector<uint8_t> full = longer;
  // Adds 28 bytes of 0xFF. Eight such bytes read as a double are NaN, so they are nothing like a
  // plausible further value.
  longer.resize(200, 0xFF);

  auto plug = WithValues(kTargetValues);
  EXPECT_EQ(plug->Load(longer), AAX_SUCCESS);
  EXPECT_EQ(plug->Values(), kSourceValues);
  EXPECT_EQ(plug->Save(), full);

  iplug::IByteChunk chunk;
  // GCC 12 takes the tail move of an insert into an empty vector for an overflow: a false positive.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wstringop-overflow"
  chunk.PutBytes(longer.data(), static_cast<int>(longer.size()));
#pragma GCC diagnostic pop
  // The result is the position behind the last byte used, 172, and not the 200 bytes that were
  // offered.
  EXPECT_EQ(plug->UnserializeState(chunk, 0), static_cast<int>(kStateSize));
}

TEST(StateChunk, LoadedValuesAreRoundedAndClampedLikeAnyOther)
{
  struct Case
  {
    int param;
    double stored;
    double loaded;
  };
  // Switches and lists go to whole numbers and then into range: 2.5 becomes 3, while 3.7 would
  // round to 4 and is held at the top entry, 3. Gains are clamped but not rounded to a step, so
  // 0.123 stays 0.123 and 30 becomes 18.
  const Case cases[] = {
    {kLowGain, 30.0, 18.0},       {kLowGain, 0.123, 0.123},   {kLowFreq, 2.5, 3.0},
    {kLowFreq, 3.7, 3.0},         {kLowFreq, -0.5, 0.0},      {kBypass, 0.5, 1.0},
    {kHighpass, 5.0, 20.0},       {kLowpass, 25.0, 20.0},     {kMidBFreq, 4.49, 4.0},
    {kOutput, -1e300, -24.0},     {kBlendLink, 1e-300, 0.0},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(std::string(kParameterTable[c.param].name) + " " + std::to_string(c.stored));
    std::vector<double> values = kSourceValues;
    values[static_cast<size_t>(c.param)] = c.stored;
    StateProbe plug;
    plug.Load(ChunkBytes(0, 0, 0.0f, values));
    EXPECT_EQ(plug.GetParam(c.param)->Value(), c.loaded);
  }
}

// NaN passes a clamp, and one NaN value would silence the chain for good: non-finite values
// leave their parameters as they were.
TEST(StateChunk, NonFiniteValuesKeepTheOldValues)
{
  const double kNonFinite[] = {std::numeric_limits<double>::quiet_NaN(),
                               std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity()};
  // One bad value at a time among good ones: the 19 others must still load, so a non-finite value
  // may not abort the load or shift the values behind it.
  for (const double bad : kNonFinite)
    for (const int param : {kLowGain, kHighpass, kLowFreq, kBypass, kInput})
    {
      SCOPED_TRACE(std::string(kParameterTable[param].name) + " " + std::to_string(bad));
      auto plug = WithValues(kTargetValues);
      std::vector<double> values = kSourceValues;
      values[static_cast<size_t>(param)] = bad;
      EXPECT_EQ(plug->Load(ChunkBytes(0, 0, 0.0f, values)), AAX_SUCCESS);
      std::vector<double> expected = kSourceValues;
      expected[static_cast<size_t>(param)] = kTargetValues[static_cast<size_t>(param)];
      EXPECT_EQ(plug->Values(), expected);
    }
}

TEST(StateChunk, ChainStillSoundsAfterALoadFullOfNaN)
{
  StateProbe plug;
  ProbeController controller;
  // Initialised before the load, so the NaN values meet a chain that is already set up, as in a
  // running session.
  plug.Initialize(&controller);
  plug.Load(ChunkBytes(0, 0, 0.0f, std::vector<double>(kNumParams, std::nan(""))));

  std::vector<float> left(512), right(512), outLeft(512), outRight(512);
  for (size_t n = 0; n < left.size(); ++n)
    left[n] = right[n] = static_cast<float>(0.5 * std::sin(0.05 * static_cast<double>(n)));
  const float* inputs[] = {left.data(), right.data()};
  float* outputs[] = {outLeft.data(), outRight.data()};
  double energy = 0.0;
  for (int block = 0; block < 8; ++block)
  {
    // Eight blocks make 4096 frames, which leaves room for the chain's latency before the energy
    // is judged.
    plug.RenderAudio(inputs, outputs, 2, 512);
    for (const float sample : outLeft)
    {
      ASSERT_TRUE(std::isfinite(sample));
      energy += static_cast<double>(sample) * sample;
    }
  }
  // The sine carries an energy of roughly 500 over the eight blocks, so 1.0 only separates sound
  // from silence and does not pin the gain.
  EXPECT_GT(energy, 1.0);
}

TEST(StateChunk, AnotherChunkIdentifierIsRefusedAndChangesNothing)
{
  auto plug = WithValues(kTargetValues);
  // The saved bytes cover the editor fields as well as the values, so comparing them later shows
  // that a refused chunk changed neither.
  const std::vector<uint8_t> before = plug->Save();
  EXPECT_EQ(plug->Load(ChunkBytes(1100, 300, 1.25f, kSourceValues), AAX_FourCC("Vrn2")),
            AAX_ERROR_INVALID_CHUNK_ID);
  EXPECT_TRUE(plug->events.empty());
  EXPECT_EQ(plug->Save(), before);
}

TEST(StateChunk, HostRequestsOutsideTheOneChunk)
{
  StateProbe plug;
  int32_t numChunks = 0;
  EXPECT_EQ(plug.GetNumberOfChunks(&numChunks), AAX_SUCCESS);
  EXPECT_EQ(numChunks, 1);

  // Starts at a value that is neither the real identifier nor 0, so both the success and the reset
  // to 0 on a bad index are seen to write it.
  AAX_CTypeID id = 1;
  EXPECT_EQ(plug.GetChunkIDFromIndex(0, &id), AAX_SUCCESS);
  EXPECT_EQ(id, AAX_FourCC("Vrn1"));
  EXPECT_EQ(plug.GetChunkIDFromIndex(1, &id), AAX_ERROR_INVALID_CHUNK_INDEX);
  EXPECT_EQ(id, 0u);
  EXPECT_EQ(plug.GetChunkIDFromIndex(-1, &id), AAX_ERROR_INVALID_CHUNK_INDEX);

  uint32_t size = 99;
  EXPECT_EQ(plug.GetChunkSize(AAX_FourCC("Zdrk"), &size), AAX_ERROR_INVALID_CHUNK_ID);
  EXPECT_EQ(size, 0u);

  // Marked contents and an odd size show that a refused GetChunk leaves the caller's structure
  // alone, while a refused GetChunkSize does write 0.
  uint8_t data[kStateSize] = {7};
  AAX_SPlugInChunk chunk{5, data};
  EXPECT_EQ(plug.GetChunk(0, &chunk), AAX_ERROR_INVALID_CHUNK_ID);
  EXPECT_EQ(chunk.fSize, 5);
  EXPECT_EQ(data[0], 7);

  // The identifier and index are valid in these four calls, so the null pointer is the only reason
  // left to refuse.
  EXPECT_EQ(plug.GetChunk(kChunkID, nullptr), AAX_ERROR_NULL_OBJECT);
  EXPECT_EQ(plug.SetChunk(kChunkID, nullptr), AAX_ERROR_NULL_OBJECT);
  EXPECT_EQ(plug.GetChunkSize(kChunkID, nullptr), AAX_ERROR_NULL_OBJECT);
  EXPECT_EQ(plug.GetChunkIDFromIndex(0, nullptr), AAX_ERROR_NULL_OBJECT);
}

TEST(StateChunk, EditorFieldsWhileAnEditorIsOpen)
{
  struct Case
  {
    int32_t width;
    int32_t height;
    float scale;
    int32_t openWidth;
    int32_t openHeight;
    float openScale;
  };
  // The usable case has the size the editor opens with, so only the scale moves, to 1.5. In the
  // others one bad field must discard all three, which shows as the scale staying at 1.0.
  const Case cases[] = {
    {1004, 285, 1.5f, 1004, 285, 1.5f}, {0, 285, 1.5f, 1004, 285, 1.0f},
    {1004, 0, 1.5f, 1004, 285, 1.0f},   {1004, 285, 0.0f, 1004, 285, 1.0f},
    {1004, 285, kNaN, 1004, 285, 1.0f}, {1004, 285, kInf, 1004, 285, 1.0f},
    {-1004, 285, 1.5f, 1004, 285, 1.0f},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + " at " +
                 std::to_string(c.scale));
    StateProbe plug;
    // Opened before the load, so the fields have to reach a live editor instead of waiting for the
    // next one.
    plug.OpenWindow(nullptr);
    ASSERT_NE(plug.GetUI(), nullptr);
    plug.Load(ChunkBytes(c.width, c.height, c.scale, kSourceValues));
    EXPECT_EQ(plug.GetUI()->Width(), c.openWidth);
    EXPECT_EQ(plug.GetUI()->Height(), c.openHeight);
    EXPECT_EQ(plug.GetUI()->GetDrawScale(), c.openScale);

    // The chunk holds the open editor's values, and closing it keeps them.
    const std::vector<uint8_t> open = plug.Save();
    EXPECT_EQ(ReadAt<int32_t>(open, 0), c.openWidth);
    EXPECT_EQ(ReadAt<float>(open, 8), c.openScale);
    plug.CloseWindow();
    EXPECT_EQ(plug.Save(), open);
  }
}

// Fields that are missing, not finite or not positive count as absent: with no editor open the
// kept size and scale stay, and the next chunk carries them.
TEST(StateChunk, UnusableEditorFieldsLeaveTheKeptSizeAsItIs)
{
  const struct
  {
    int32_t width;
    int32_t height;
    float scale;
  } cases[] = {{1100, 300, kNaN}, {1100, 300, kInf}, {1100, 300, -1.25f}, {1100, 300, 0.0f},
               {0, 300, 1.25f},   {1100, -300, 1.25f}};
  for (const auto& c : cases)
  {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + " at " +
                 std::to_string(c.scale));
    StateProbe plug;
    // The first load gives the kept fields known non-zero values. The second carries other
    // parameter values, which must apply even though its editor fields are rejected.
    plug.Load(ChunkBytes(1500, 400, 1.5f, kSourceValues));
    plug.Load(ChunkBytes(c.width, c.height, c.scale, kTargetValues));
    const std::vector<uint8_t> saved = plug.Save();
    EXPECT_EQ(saved, ChunkBytes(1500, 400, 1.5f, kTargetValues));
  }
}

// Gives each test a plug-in that is already initialised, a file path of its own and the two
// message strings. The test's name is part of the path, so tests running at the same time do not
// overwrite each other's file.
class StateFileTest : public testing::Test
{
protected:
  // The stream is a temporary, so it is flushed and closed when the statement ends and the file is
  // complete before a test loads it.
  void Write(const std::vector<uint8_t>& bytes)
  {
    std::ofstream(mPath, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  }
  void TearDown() override { std::remove(mPath.c_str()); }

  const std::string mPath = testing::TempDir() + "state_test_" +
                            testing::UnitTest::GetInstance()->current_test_info()->name();
  // Initialised, as a host may load a state into a running instance (render loads one before).
  StateFileTest() { mPlug.Initialize(&mController); }

  // Declared before mPlug, so it is destroyed after the plug-in that was initialised with its
  // address.
  ProbeController mController;
  StateProbe mPlug;
  std::string mError;
  std::string mWarning;
};

TEST_F(StateFileTest, FullStateLoadsWithoutWarningAndSavesBack)
{
  const std::vector<uint8_t> state = ChunkBytes(1100, 300, 1.25f, kSourceValues);
  Write(state);
  ASSERT_TRUE(LoadStateFile(mPath, mPlug, mError, mWarning)) << mError;
  EXPECT_EQ(mWarning, "");
  EXPECT_EQ(mPlug.Values(), kSourceValues);

  // Removes the input first, so the bytes read back can only come from SaveStateFile and not from
  // the earlier Write.
  std::remove(mPath.c_str());
  ASSERT_TRUE(SaveStateFile(mPath, mPlug, mError)) << mError;
  std::ifstream file(mPath, std::ios::binary);
  EXPECT_EQ(std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {}), state);
}

TEST_F(StateFileTest, OtherSizesLoadWithAWarningThatSaysWhatWasApplied)
{
  struct Case
  {
    size_t size;
    const char* applied;
  };
  // The counts follow from (size - 12) / 8: 100 bytes hold 11 values, and 168 hold 19 with half of
  // the last one. At 5 bytes even the editor fields are incomplete, so the text claims less than
  // at 12.
  const Case cases[] = {
    {100, "parameters 1 to 11 (\"Low Frequency\" to \"High Gain\"); parameters 12 to 20 keep"},
    {168, "parameters 1 to 19 (\"Low Frequency\" to \"Oversampling\"); parameter 20 keeps"},
    {12, "the editor fields and no parameter value"},
    {5, "no parameter value"},
    {200, "the first 172 bytes and ignored the other 28"},
  };
  const std::vector<uint8_t> full = ChunkBytes(1100, 300, 1.25f, kSourceValues);
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.size);
    std::vector<uint8_t> bytes = full;
    // Cuts the state short, or pads it with zeros for the 200-byte case.
    bytes.resize(c.size, 0);
    Write(bytes);
    ASSERT_TRUE(LoadStateFile(mPath, mPlug, mError, mWarning)) << mError;
    EXPECT_THAT(mWarning, testing::HasSubstr(std::to_string(c.size) + " bytes, not 172"));
    EXPECT_THAT(mWarning, testing::HasSubstr(c.applied));
  }
}

TEST_F(StateFileTest, UnreadableOrOversizedFilesAreRefused)
{
  const std::vector<double> before = mPlug.Values();
  EXPECT_FALSE(LoadStateFile(mPath + ".missing", mPlug, mError, mWarning));
  EXPECT_THAT(mError, testing::HasSubstr("cannot read state file '" + mPath + ".missing'"));

  // One byte over the limit is refused here, and exactly 65536 bytes are accepted below, which
  // fixes the boundary from both sides.
  Write(std::vector<uint8_t>(64 * 1024 + 1, 0));
  EXPECT_FALSE(LoadStateFile(mPath, mPlug, mError, mWarning));
  EXPECT_THAT(mError, testing::HasSubstr("larger than 65536 bytes"));
  // Has to come before the accepted load, which replaces the values with those of an all-zero
  // state.
  EXPECT_EQ(mPlug.Values(), before);

  Write(std::vector<uint8_t>(64 * 1024, 0));
  EXPECT_TRUE(LoadStateFile(mPath, mPlug, mError, mWarning)) << mError;
}
} // namespace
