// The chunk protocol of Morvane.aaxplugin, driven through the test host.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <memory>
#include <vector>

#include "EffectHost.h"
#include "ExpectedState.h"
#include "LoadedAAXModule.h"

namespace {

// Gives each test a newly built, initialised stereo effect at 48 kHz. Host parameter identifiers
// count from 1 and state values from 0, so parameter "5" is value 4 in a chunk.
class Chunks : public LoadedAAXModule
{
protected:
  void SetUp() override
  {
    LoadedAAXModule::SetUp();
    // A failed ASSERT here makes gtest skip the test body, so the tests use mEffect without
    // checking it.
    ASSERT_EQ(Register(), AAX_SUCCESS);
    mEffect = std::make_unique<EffectHost>(Effect(), AAX_eStemFormat_Stereo, 48000.0f);
    ASSERT_TRUE(mEffect->Valid());
    ASSERT_EQ(mEffect->Initialize(), AAX_SUCCESS);
  }
  // Also runs after a failed SetUp, when mEffect may be empty; resetting an empty pointer does
  // nothing.
  void TearDown() override { mEffect.reset(); }

  // Starts at -1, so a call that writes no count cannot pass for 0 changes.
  int32_t Changes() const
  {
    int32_t changes = -1;
    mEffect->Effect()->GetNumberOfChanges(&changes);
    return changes;
  }

  std::unique_ptr<EffectHost> mEffect;
};

TEST_F(Chunks, OneChunkAtIndexZero)
{
  AAX_IEffectParameters& effect = *mEffect->Effect();
  int32_t count = 0;
  EXPECT_EQ(effect.GetNumberOfChunks(&count), AAX_SUCCESS);
  EXPECT_EQ(count, 1);
  AAX_CTypeID id = 0;
  EXPECT_EQ(effect.GetChunkIDFromIndex(0, &id), AAX_SUCCESS);
  EXPECT_EQ(id, kChunkID) << "the chunk is filed under the plug-in code MRV1";
  // With one chunk, 1 is the first index past the end.
  for (int32_t index : {1, -1, 2})
  {
    // A nonzero start value shows that the refused call itself writes 0.
    id = 0xDEADBEEF;
    EXPECT_EQ(effect.GetChunkIDFromIndex(index, &id), AAX_ERROR_INVALID_CHUNK_INDEX) << index;
    EXPECT_EQ(id, 0u) << "identifier 0 for index " << index;
  }
}

TEST_F(Chunks, OtherIdentifierIsRefused)
{
  // Differs from the plug-in code in its last character alone, so a partial comparison would be
  // caught.
  const AAX_CTypeID other = AAX_MakeTypeID('M', 'R', 'V', '2');
  uint32_t size = 1234;
  EXPECT_EQ(mEffect->Effect()->GetChunkSize(other, &size), AAX_ERROR_INVALID_CHUNK_ID);
  EXPECT_EQ(size, 0u) << "size 0 for another identifier";
  std::vector<uint8_t> data;
  EXPECT_EQ(mEffect->GetChunk(other, data), AAX_ERROR_INVALID_CHUNK_ID);
  // The state is whole and valid, which leaves the identifier as the reason for the refusal.
  EXPECT_EQ(mEffect->SetChunk(other, ExpectedState(0, 0, 0.0f, DefaultValues())),
            AAX_ERROR_INVALID_CHUNK_ID);
  EXPECT_EQ(Changes(), 0) << "a refused set changes nothing";
}

TEST_F(Chunks, NullPointersAndNegativeSizesAreRefusedSafely)
{
  AAX_IEffectParameters& effect = *mEffect->Effect();
  EXPECT_EQ(effect.GetNumberOfChunks(nullptr), AAX_ERROR_NULL_OBJECT);
  EXPECT_EQ(effect.GetChunkIDFromIndex(0, nullptr), AAX_ERROR_NULL_OBJECT);
  EXPECT_EQ(effect.GetChunkSize(kChunkID, nullptr), AAX_ERROR_NULL_OBJECT);
  EXPECT_EQ(effect.GetChunk(kChunkID, nullptr), AAX_ERROR_NULL_OBJECT);
  EXPECT_EQ(effect.SetChunk(kChunkID, nullptr), AAX_ERROR_NULL_OBJECT);
  // Preset to equal, so the 0 below has to come from the call.
  AAX_CBoolean equal = 1;
  EXPECT_EQ(effect.CompareActiveChunk(nullptr, &equal), AAX_ERROR_NULL_OBJECT);
  EXPECT_EQ(equal, 0) << "no chunk is not equal";
  EXPECT_EQ(Changes(), 0) << "refused requests change nothing";

  // A header that declares a negative data size, followed by a whole state
  // whose values differ from the current ones: nothing after the header is read.
  std::vector<uint8_t> state = ExpectedState(734, 312, 1.5f, DefaultValues());
  // The default mix reads 1.0 at the host, so a state taken by mistake would show as a changed
  // parameter "5".
  PokeParameter(state, 4, 0.0); // mix 0 %
  // Elements of uint32_t give the header 4-byte alignment, which a byte vector does not promise;
  // adding 3 before dividing by 4 rounds up to whole elements.
  std::vector<uint32_t> buffer((sizeof(AAX_SPlugInChunk) + state.size() + 3) / 4, 0u);
  auto* chunk = reinterpret_cast<AAX_SPlugInChunk*>(buffer.data());
  chunk->fChunkID = kChunkID;
  std::memcpy(AAX_ChunkData(chunk), state.data(), state.size());
  EXPECT_EQ(effect.CompareActiveChunk(chunk, nullptr), AAX_ERROR_NULL_OBJECT);
  // -84 is the true size with its sign flipped, which catches code that drops the sign, and
  // INT32_MIN has no positive counterpart in 32 bits.
  for (int32_t size : {-1, -84, INT32_MIN})
  {
    chunk->fSize = size;
    equal = 1;
    EXPECT_EQ(effect.CompareActiveChunk(chunk, &equal), AAX_SUCCESS) << size;
    EXPECT_EQ(equal, 0) << "a chunk of size " << size << " holds no parameter section";
    EXPECT_EQ(effect.SetChunk(kChunkID, chunk), AAX_ERROR_INCORRECT_CHUNK_SIZE) << size;
    EXPECT_DOUBLE_EQ(mEffect->Parameter("5"), 1.0) << "mix unchanged by a chunk of size " << size;
  }
  EXPECT_EQ(Changes(), 0) << "refused chunks change nothing";
}

TEST_F(Chunks, GotChunkIsExactlyTheStateWrite)
{
  uint32_t size = 0;
  EXPECT_EQ(mEffect->Effect()->GetChunkSize(kChunkID, &size), AAX_SUCCESS);
  // Nine values of 8 bytes make 72, and the editor section in front of them takes the other 12.
  EXPECT_EQ(size, 84u);
  std::vector<uint8_t> data;
  ASSERT_EQ(mEffect->GetChunk(kChunkID, data), AAX_SUCCESS);
  EXPECT_EQ(data, ExpectedState(0, 0, 0.0f, DefaultValues()))
    << "84 bytes: no editor yet, the nine defaults, no bypass word";

  ASSERT_EQ(mEffect->SetParameter("3", 0.5), AAX_SUCCESS); // threshold -32 dB
  // Separate from the ninth state value, which keeps its default in the expected bytes.
  ASSERT_EQ(mEffect->SetParameter("MasterBypassID", 1.0), AAX_SUCCESS);
  ASSERT_EQ(mEffect->GetChunk(kChunkID, data), AAX_SUCCESS);
  std::vector<double> values = DefaultValues();
  values[2] = -32.0;
  EXPECT_EQ(data, ExpectedState(0, 0, 0.0f, values)) << "the wrapper's bypass is not in the chunk";
}

TEST_F(Chunks, SetRestoresAWholeStateOrRefusesTheChunk)
{
  // The current state, with an editor size remembered that a refused chunk
  // must leave alone.
  const std::vector<uint8_t> before = ExpectedState(900, 400, 1.5f, DefaultValues());
  ASSERT_EQ(mEffect->SetChunk(kChunkID, before), AAX_SUCCESS);
  std::vector<uint8_t> full = ExpectedState(734, 312, 2.0f, DefaultValues());
  // Both steps differ from the defaults, so a refused chunk and a taken one leave different
  // states.
  PokeParameter(full, 0, 0.0); // attack step 0
  PokeParameter(full, 6, 4.0); // ratio step 4
  std::vector<uint8_t> longer = full;
  // Trailing bytes are tolerated but not kept: the state read back must equal full, without them.
  longer.insert(longer.end(), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});

  struct Case
  {
    const char* what;
    std::vector<uint8_t> data;
    int32_t version;
    AAX_CTypeID headerID;
    AAX_Result result;
  };
  // Each refused case has one defect. 76 bytes lack exactly the last 8-byte value, 83 are one byte
  // short, and 5 end inside the 12-byte editor section.
  const Case cases[] = {
    {"76 bytes, kBypass missing", {full.begin(), full.begin() + 76}, 1, kChunkID, AAX_ERROR_INCORRECT_CHUNK_SIZE},
    {"83 bytes", {full.begin(), full.begin() + 83}, 1, kChunkID, AAX_ERROR_INCORRECT_CHUNK_SIZE},
    {"5 bytes", {full.begin(), full.begin() + 5}, 1, kChunkID, AAX_ERROR_INCORRECT_CHUNK_SIZE},
    {"no bytes", {}, 1, kChunkID, AAX_ERROR_INCORRECT_CHUNK_SIZE},
    {"a later version", full, 2, kChunkID, AAX_ERROR_OLDER_VERSION},
    {"a negative version", full, -1, kChunkID, AAX_ERROR_OLDER_VERSION},
    {"a header naming another chunk", full, 1, AAX_MakeTypeID('M', 'R', 'V', '2'), AAX_ERROR_INVALID_CHUNK_ID},
    {"a whole state", full, 1, kChunkID, AAX_SUCCESS},
    {"a whole state, no version or identifier in the header", full, 0, 0, AAX_SUCCESS},
    {"a whole state and 6 bytes more", longer, 1, kChunkID, AAX_SUCCESS},
  };
  for (const Case& c : cases)
  {
    // Restores the starting point for each case. The change count is read afterwards because this
    // set raises it too.
    ASSERT_EQ(mEffect->SetChunk(kChunkID, before), AAX_SUCCESS);
    const int32_t changes = Changes();
    // The chunk is built by hand so that size, version and identifier in the header can be set
    // independently.
    std::vector<uint32_t> buffer((AAX_ChunkAllocationSize(static_cast<uint32_t>(c.data.size())) + 3) / 4, 0u);
    auto* chunk = reinterpret_cast<AAX_SPlugInChunk*>(buffer.data());
    chunk->fSize = static_cast<int32_t>(c.data.size());
    chunk->fVersion = c.version;
    chunk->fChunkID = c.headerID;
    // An empty vector may return a null data pointer, which memcpy does not allow even for 0
    // bytes.
    if (!c.data.empty())
      std::memcpy(AAX_ChunkData(chunk), c.data.data(), c.data.size());
    // The identifier argument is right in every case, so a wrong one in the header has to be
    // noticed on its own.
    EXPECT_EQ(mEffect->Effect()->SetChunk(kChunkID, chunk), c.result) << c.what;

    const bool taken = c.result == AAX_SUCCESS;
    EXPECT_EQ(Changes(), changes + (taken ? 1 : 0)) << "change count after " << c.what;
    std::vector<uint8_t> now;
    ASSERT_EQ(mEffect->GetChunk(kChunkID, now), AAX_SUCCESS);
    // Comparing all bytes also catches a partial set, such as an editor size taken from a chunk
    // that was then refused.
    EXPECT_EQ(now, taken ? full : before) << "state after " << c.what;
    // Ratio step 4 of 0..4 reads 4 / 4 = 1.0 at the host; the default reads 0.5.
    EXPECT_DOUBLE_EQ(mEffect->Parameter("7"), taken ? 1.0 : 0.5) << "host's ratio after " << c.what;
  }
}

TEST_F(Chunks, SetRefreshesTheHostParameters)
{
  std::vector<uint8_t> state = ExpectedState(0, 0, 0.0f, DefaultValues());
  PokeParameter(state, 0, 0.0);   // attack step 0 of 0..3
  PokeParameter(state, 6, 4.0);   // ratio step 4 of 0..4
  PokeParameter(state, 2, -64.0); // threshold at its minimum
  ASSERT_EQ(mEffect->SetChunk(kChunkID, state), AAX_SUCCESS);
  EXPECT_DOUBLE_EQ(mEffect->Parameter("1"), 0.0);
  EXPECT_DOUBLE_EQ(mEffect->Parameter("7"), 1.0);
  EXPECT_DOUBLE_EQ(mEffect->Parameter("3"), 0.0);
  // Value 8 was not poked, so this is its default passing through the set.
  EXPECT_DOUBLE_EQ(mEffect->Parameter("9"), 1.0);
}

TEST_F(Chunks, CompareAnswers)
{
  std::vector<uint8_t> got;
  ASSERT_EQ(mEffect->GetChunk(kChunkID, got), AAX_SUCCESS);
  bool equal = false;
  EXPECT_EQ(mEffect->CompareChunk(kChunkID, got, equal), AAX_SUCCESS);
  EXPECT_TRUE(equal) << "a chunk just got compares equal";

  std::vector<uint8_t> other = got;
  // Byte 0 lies in the 12 bytes before the first parameter value.
  other[0] = 0x55; // the editor section is not compared
  EXPECT_EQ(mEffect->CompareChunk(kChunkID, other, equal), AAX_SUCCESS);
  EXPECT_TRUE(equal) << "only the parameter section counts";

  struct Case
  {
    int index;
    double value;
    bool equal;
  };
  // Floats near 100 lie about 7.6e-6 apart, so 100 - 1e-6 rounds to 100 itself, while 100 - 1e-3
  // stays far outside the tolerance.
  const Case cases[] = {
    {4, 100.0 - 1e-6, true},   // within 1e-5 as floats
    {4, 100.0 - 1e-3, false},
    {2, 0.5, false},
    {8, 0.0, false},
    {7, 1e-7, true},
  };
  for (const Case& c : cases)
  {
    // A new copy each time, so a case differs from the current state in one value.
    std::vector<uint8_t> changed = got;
    PokeParameter(changed, c.index, c.value);
    EXPECT_EQ(mEffect->CompareChunk(kChunkID, changed, equal), AAX_SUCCESS);
    EXPECT_EQ(equal, c.equal) << "parameter " << c.index << " stored as " << c.value;
  }

  EXPECT_EQ(mEffect->CompareChunk(AAX_MakeTypeID('X', 'X', 'X', 'X'), {}, equal), AAX_SUCCESS);
  EXPECT_TRUE(equal) << "another identifier counts as equal";

  // The same parameters under a later version's header.
  std::vector<uint32_t> buffer((AAX_ChunkAllocationSize(static_cast<uint32_t>(got.size())) + 3) / 4, 0u);
  auto* later = reinterpret_cast<AAX_SPlugInChunk*>(buffer.data());
  later->fSize = static_cast<int32_t>(got.size());
  // Version 2 is the sole difference from a chunk that would compare equal, so the values cannot
  // explain the answer.
  later->fVersion = 2;
  later->fChunkID = kChunkID;
  std::memcpy(AAX_ChunkData(later), got.data(), got.size());
  AAX_CBoolean laterEqual = 1;
  EXPECT_EQ(mEffect->Effect()->CompareActiveChunk(later, &laterEqual), AAX_SUCCESS);
  EXPECT_EQ(laterEqual, 0) << "a later version's chunk, which a set refuses, is not equal";

  // 11 bytes end just before the editor section does, 40 split the fourth value (bytes 36 to 43),
  // and 83 miss the last byte. A comparison reports these as unequal with a success code, whereas
  // a set returns a size error.
  for (size_t size : {size_t{0}, size_t{11}, size_t{40}, size_t{83}})
  {
    const std::vector<uint8_t> shortChunk(got.begin(), got.begin() + static_cast<long>(size));
    equal = true;
    EXPECT_EQ(mEffect->CompareChunk(kChunkID, shortChunk, equal), AAX_SUCCESS);
    EXPECT_FALSE(equal) << "a " << size << "-byte chunk cannot hold the parameter section";
  }
}

TEST_F(Chunks, CompareFollowsHostChanges)
{
  std::vector<uint8_t> got;
  ASSERT_EQ(mEffect->GetChunk(kChunkID, got), AAX_SUCCESS);
  // Changes the effect through the host's parameter path, so the comparison must use current
  // values and not those of the last chunk.
  ASSERT_EQ(mEffect->SetParameter("5", 0.25), AAX_SUCCESS); // mix 25 %
  bool equal = true;
  EXPECT_EQ(mEffect->CompareChunk(kChunkID, got, equal), AAX_SUCCESS);
  EXPECT_FALSE(equal) << "the earlier chunk no longer matches";
  ASSERT_EQ(mEffect->SetChunk(kChunkID, got), AAX_SUCCESS);
  EXPECT_EQ(mEffect->CompareChunk(kChunkID, got, equal), AAX_SUCCESS);
  EXPECT_TRUE(equal) << "after setting it again";
  // The set also brought the host's own value back from 0.25.
  EXPECT_DOUBLE_EQ(mEffect->Parameter("5"), 1.0);
}

} // namespace
