extern "C" {
#include <libavformat/avformat.h>
}

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "app/video_panel.h"
#include "platform/device/movie_writer.h"

namespace roam {
namespace {

// Finish() returns while the movie may still be in the writing, so the state is polled every 10
// ms, for about 10 s at most. A writer that hangs is then returned as Finishing and fails the
// caller's comparison.
MovieWriter::State AwaitEnd(const MovieWriter& writer) {
    for (int i = 0; i < 1000 && writer.GetState() == MovieWriter::State::Finishing; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return writer.GetState();
}

// Four bytes for each pixel, all of them 128. The cast makes the whole product a size_t instead of
// an int.
FrameGrab Grey(int width, int height) {
    return {width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4, 128)};
}

TEST(MovieWriter, ReportsAFullDisk) {
    // Each write to this Linux device fails for want of space, which gives a full disk without
    // filling one. Other systems lack it and skip the test.
    if (!std::filesystem::is_character_file("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    MovieWriter writer("/dev/full", {.keepEveryFrame = true});
    for (int frame = 0; frame < 30; ++frame) writer.CommitFrame(Grey(320, 180), frame / 30.0);
    writer.Finish();
    EXPECT_EQ(AwaitEnd(writer), MovieWriter::State::Failed);
    EXPECT_TRUE(writer.IsDiskFull()) << writer.Error();
}

TEST(MovieWriter, LeavesOutASecondFrameInOneFrameOfTheMovie) {
    const std::string path = testing::TempDir() + "twice.mp4";
    MovieWriter writer(path, {.width = 320, .height = 180, .keepEveryFrame = true});
    // At 30 frames a second, 0.01 s is 0.3 of a frame and falls into frame 0 again, while 0.04 s
    // is 1.2 frames and falls into frame 1. Three commits therefore leave two frames.
    writer.CommitFrame(Grey(640, 360), 0);
    writer.CommitFrame(Grey(640, 360), 0.01);  // Still the movie's first frame.
    writer.CommitFrame(Grey(640, 360), 0.04);
    writer.Finish();
    ASSERT_EQ(AwaitEnd(writer), MovieWriter::State::Done) << writer.Error();
    // Given a null pointer, avformat_open_input allocates the context itself, and
    // avformat_close_input frees it again.
    AVFormatContext* input = nullptr;
    ASSERT_EQ(avformat_open_input(&input, path.c_str(), nullptr, nullptr), 0);
    ASSERT_GE(avformat_find_stream_info(input, nullptr), 0);
    const int video = av_find_best_stream(input, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    ASSERT_GE(video, 0);
    EXPECT_EQ(input->streams[video]->nb_frames, 2);
    avformat_close_input(&input);
}

TEST(VideoPanel, NamesTheFileByTheEndOfItsPath) {
    struct Case {
        std::string path, name;
    };
    // In the Windows path the backslash parts the folders. In the path with slashes it is an
    // ordinary character, so the name after the last slash keeps it.
    for (const auto& [path, name] : std::vector<Case>{{"/data/rec/a.mp4", "a.mp4"},
                                                      {"C:\\videos\\b.mp4", "b.mp4"},
                                                      {"/odd\\name/c\\d.mp4", "c\\d.mp4"},
                                                      {"plain.mp4", "plain.mp4"}}) {
        EXPECT_EQ(VideoPanel::FileNameOf(path), name) << path;
    }
}

/// The video that the play-through "recording" saves: ten seconds of the town. Run by the test of that name, which
/// says where the folder is.
TEST(RecordedVideo, ReadsAsTenSecondsOfH264AndAacAt720pAnd30FramesASecond) {
    const char* folder = std::getenv("ROAM_RECORDED_VIDEOS");
    if (!folder) GTEST_SKIP() << "for the play-through's video";
    std::string path;
    // If the folder holds several videos, the one visited last is read, and the order of the visit
    // is not specified.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.path().extension() == ".mp4") path = entry.path();
    }
    ASSERT_FALSE(path.empty()) << "no video in " << folder;

    AVFormatContext* input = nullptr;
    ASSERT_EQ(avformat_open_input(&input, path.c_str(), nullptr, nullptr), 0);
    ASSERT_GE(avformat_find_stream_info(input, nullptr), 0);
    const int video = av_find_best_stream(input, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    const int audio = av_find_best_stream(input, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    ASSERT_GE(video, 0);
    ASSERT_GE(audio, 0);
    const AVStream& pictures = *input->streams[video];
    const AVStream& sound = *input->streams[audio];
    EXPECT_EQ(pictures.codecpar->codec_id, AV_CODEC_ID_H264);
    EXPECT_EQ(sound.codecpar->codec_id, AV_CODEC_ID_AAC);
    EXPECT_EQ(pictures.codecpar->width, 1280);
    EXPECT_EQ(pictures.codecpar->height, 720);
    EXPECT_DOUBLE_EQ(av_q2d(pictures.r_frame_rate), 30);
    // The container counts its length in units of AV_TIME_BASE and each stream in its own
    // time_base, so each is turned into seconds in its own way. The tolerance of 0.2 s is six
    // frames of the movie.
    EXPECT_NEAR(input->duration / double(AV_TIME_BASE), 10, 0.2);
    EXPECT_NEAR(pictures.duration * av_q2d(pictures.time_base), 10, 0.2);
    EXPECT_NEAR(sound.duration * av_q2d(sound.time_base), 10, 0.2);
    avformat_close_input(&input);
}

}  // namespace
}  // namespace roam
