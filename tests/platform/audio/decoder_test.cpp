#include "platform/audio/decoder.h"

#include "platform/resources/content.h"
#include "support/engine_test.h"

namespace roam {
namespace {

using DecoderTest = EngineTest;

// The header is read by hand, so it must agree with the decoder on every clip that the game has.
TEST_F(DecoderTest, TheHeaderOfEveryBakedClipAgreesWithItsDecoder) {
    const std::vector<std::string> clips = Content::List("sounds", ".ogg");
    ASSERT_GT(clips.size(), 100u);
    for (const std::string& file : clips) {
        const auto bytes = std::make_shared<const std::string>(Content::Read(file).value());
        const Decoder decoder(bytes);
        const std::optional<ClipHeader> header = ReadClipHeader(*bytes);
        ASSERT_TRUE(decoder.IsValid()) << file;
        ASSERT_TRUE(header) << file;
        EXPECT_EQ(header->channels, 1) << file;
        EXPECT_EQ(header->sampleRate, decoder.SampleRate()) << file;
        EXPECT_FLOAT_EQ(header->Seconds(), decoder.Seconds()) << file;
    }
}

TEST_F(DecoderTest, BytesThatAreNoClipHaveNoHeader) {
    const std::string clip = Content::Read("sounds/music/title.ogg").value();
    const std::string pageOnly = clip.substr(0, 27);
    std::string otherCodec = clip;
    otherCodec.replace(otherCodec.find("vorbis"), 6, "theora");
    for (const std::string& bytes : {std::string(), std::string("OggS"), pageOnly, otherCodec, clip.substr(1)}) {
        EXPECT_FALSE(ReadClipHeader(bytes)) << bytes.size() << " bytes";
    }
    // A clip cut short is measured to its last whole page, as the decoder would play it.
    const std::optional<ClipHeader> half = ReadClipHeader(std::string_view(clip).substr(0, clip.size() / 2));
    ASSERT_TRUE(half);
    EXPECT_LT(half->frames, ReadClipHeader(clip)->frames);
}

}  // namespace
}  // namespace roam
