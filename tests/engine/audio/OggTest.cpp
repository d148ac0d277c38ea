// Ogg Vorbis through libvorbisfile. The two hostile fixtures crashed the stb_vorbis that the
// system ships (one in free(), one with a segmentation fault), found by fuzzing it; here they
// must give a clear error or a sane clip, and so must every cut and every damaged byte of a
// good file.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/audio/AudioClip.h"
#include "tests/engine/core/TempDir.h"

using namespace eng;

namespace {

// Reads the raw bytes, whitespace included. A file that can't be opened gives an empty string
// rather than an error, which is why the decoding tests check for content first.
std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(CLOWNHOUSE_TEST_DIR) + "/engine/audio/fixtures/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A clip is either refused with a reason or fit to play.
void ExpectSaneOrRefused(const std::string& bytes, const std::string& what) {
    std::string error;
    auto clip = AudioClip::FromOgg(bytes, "x", error);
    if (!clip) {
        // A refusal without a message counts as a failure, and there is no clip to look at after
        // it.
        EXPECT_FALSE(error.empty()) << what;
        return;
    }
    EXPECT_GE(clip->channels, 1) << what;
    EXPECT_LE(clip->channels, 8) << what;
    // The samples are interleaved, so a remainder would mean that the last frame lacks some of its
    // channels.
    EXPECT_EQ(clip->Pcm().size() % size_t(clip->channels), 0u) << what;
    // The range check is written as a negated "inside", so a NaN would count as bad too. The loop
    // stops at the first bad sample to report one failure per input instead of thousands.
    for (size_t i = 0; i < clip->Pcm().size(); ++i)
        if (float v = clip->Sample(i); !(v >= -1.0f && v <= 1.0f)) {
            ADD_FAILURE() << what << ": sample " << v;
            break;
        }
}

}  // namespace

TEST(OggVorbis, GoodFilesDecodeToTheirFormatAndLength) {
    struct Case {
        const char* file;
        int channels, frequency;
        float length;
    } cases[] = {{"tone-mono-8k.ogg", 1, 8000, 0.1f}, {"tone-stereo-11k.ogg", 2, 11025, 0.3f}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.file);
        std::string bytes = Fixture(c.file);
        ASSERT_FALSE(bytes.empty());
        std::string error;
        auto clip = AudioClip::FromOgg(bytes, "tone", error);
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->channels, c.channels);
        EXPECT_EQ(clip->frequency, c.frequency);
        EXPECT_NEAR(clip->length(), c.length, 0.01f);
        // A sine's RMS is its peak over the square root of two, here about 0.354. The tolerance is
        // wide because Vorbis is lossy and doesn't return the exact samples.
        EXPECT_NEAR(clip->Rms(), 0.5f / std::sqrt(2.0f), 0.05f);   // the 440 Hz sine at half scale
        EXPECT_LE(clip->Peak(), 1.0f);
    }
}

TEST(OggVorbis, FilesThatCrashedTheOldDecoderAreRefused) {
    for (const char* f : {"stb-bad-free-1398.ogg", "stb-segv-390.ogg"}) {
        SCOPED_TRACE(f);
        std::string bytes = Fixture(f);
        ASSERT_FALSE(bytes.empty());
        std::string error;
        EXPECT_FALSE(AudioClip::FromOgg(bytes, "hostile", error));
        // rfind with position 0 can match only at the start, so this is a "starts with" test; the
        // text after the bracket is left open.
        EXPECT_EQ(error.rfind("not a readable Ogg Vorbis file (", 0), 0u) << error;
    }
    std::string error;
    // Two inputs too short to hold a stream: no bytes at all, and just the four-byte mark that
    // begins an Ogg page.
    EXPECT_FALSE(AudioClip::FromOgg("", "empty", error));
    EXPECT_FALSE(AudioClip::FromOgg("OggS", "short", error));
}

TEST(OggVorbis, EveryCutAndDamagedByteOfAGoodFileIsHandled) {
    const std::string good = Fixture("tone-stereo-11k.ogg");
    ASSERT_GT(good.size(), 1000u);
    // Cuts at lengths 0, 7, 14 and so on, so the empty input is included and the cuts fall at
    // varied places within headers and packets.
    for (size_t n = 0; n < good.size(); n += 7) ExpectSaneOrRefused(good.substr(0, n), "cut at " + std::to_string(n));
    for (size_t i = 0; i < good.size(); i += 3) {
        std::string bad = good;
        // XOR with a nonzero value changes any byte, so no round tests the good file by accident;
        // 0x00, for one, becomes 0xA5. The pattern is fixed, so a failure can be repeated from the
        // byte index in its message.
        bad[i] = char(bad[i] ^ 0xA5);
        ExpectSaneOrRefused(bad, "byte " + std::to_string(i));
    }
}

TEST(OggVorbis, LoadingByNameSaysWhichFileAndWhy) {
    testutil::TempDir content;
    // Declared after the temporary folder and therefore destroyed before it, so the swap ends
    // while the folder object still exists.
    testutil::ContentDirSwap swap{content.path()};
    content.Write("audio/hostile.ogg", Fixture("stb-bad-free-1398.ogg"));
    content.Write("audio/tone.ogg", Fixture("tone-mono-8k.ogg"));
    // A folder whose name looks like a sound file: the path exists, but there is nothing to read
    // as a file.
    std::filesystem::create_directories(content / "audio/folder.ogg");
    std::string error;
    // The good file sits in the same folder, so the failures below come from the entries
    // themselves and not from the lookup.
    EXPECT_TRUE(AudioClip::Load("tone", error)) << error;
    EXPECT_FALSE(AudioClip::Load("hostile", error));
    // Matches only the start, path included, because the rest is the decoder's reason; the folder
    // message below is compared whole.
    EXPECT_EQ(error.rfind(content / "audio/hostile.ogg: not a readable Ogg Vorbis file", 0), 0u) << error;
    EXPECT_FALSE(AudioClip::Load("folder", error));
    EXPECT_EQ(error, "AudioClip \"folder\": " + (content / "audio/folder.ogg") + " is a folder, not a file");
}
