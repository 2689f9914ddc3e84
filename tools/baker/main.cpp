// roam-baker SOUND_FONT SCORE.yaml FOLDER: bakes each sound of a score file to FOLDER/<name>.ogg, and lists their
// lengths and levels in FOLDER/levels.txt.
#include <sndfile.h>

#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string_view>

#include "baker/mastering.h"

namespace roam::baker {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
    std::ifstream file(path);
    if (!file) throw std::runtime_error("cannot be read");
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

void WriteClip(const fs::path& path, const Samples& samples) {
    SF_INFO format{};
    format.samplerate = kSampleRate;
    format.channels = 1;
    format.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    std::unique_ptr<SNDFILE, decltype(&sf_close)> file(sf_open(path.c_str(), SFM_WRITE, &format), sf_close);
    // The encoder keeps what it is handed on the stack, so it gets a second at a time.
    for (size_t done = 0; done < samples.size(); done += kSampleRate) {
        auto count = static_cast<sf_count_t>(std::min<size_t>(kSampleRate, samples.size() - done));
        if (!file || sf_write_float(file.get(), &samples[done], count) != count) {
            throw std::runtime_error("cannot write " + path.string());
        }
    }
}

/// A sound that was renamed or removed must not live on in the build. Folders belong to other score files.
void RemoveOldClips(const fs::path& folder) {
    fs::create_directories(folder);
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() == ".ogg") fs::remove(entry);
    }
}

void Bake(const std::string& soundFont, const fs::path& scoreFile, const fs::path& folder) {
    std::vector<Score> scores = ParseScores(ReadText(scoreFile));
    Sampler sampler(soundFont);
    RemoveOldClips(folder);
    std::ostringstream levels;
    levels << std::fixed << std::setprecision(2);
    for (const Score& score : scores) {
        Samples clip = Master(score, sampler);
        WriteClip(folder / (score.name + ".ogg"), clip);
        levels << std::left << std::setw(24) << score.name << static_cast<double>(clip.size()) / kSampleRate
               << " s  loudness " << Loudness(clip) << " dB  peak " << Peak(clip) << " dB"
               << (score.loops ? "  loop\n" : "\n");
    }
    // Written last: the build takes this file as the sign that the whole score is baked.
    std::ofstream(folder / "levels.txt") << levels.str();
}

}  // namespace
}  // namespace roam::baker

int main(int argc, char** argv) {
    constexpr const char* kUsage = "usage: roam-baker SOUND_FONT SCORE.yaml FOLDER\n";
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            std::cout << kUsage
                      << "Bakes each sound of the score file to FOLDER/<name>.ogg, and lists their lengths "
                         "and levels in FOLDER/levels.txt.\n";
            return 0;
        }
    }
    if (argc != 4) {
        std::cerr << kUsage;
        return 2;
    }
    try {
        roam::baker::Bake(argv[1], argv[2], argv[3]);
        return 0;
    } catch (const roam::baker::ScoreError& error) {
        std::cerr << argv[2] << ":" << error.line << ": error: " << error.what() << "\n";
    } catch (const std::exception& error) {
        std::cerr << argv[2] << ": error: " << error.what() << "\n";
    }
    return 1;
}
