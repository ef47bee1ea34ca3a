// pg-voice: the guide's narrations made into speech at build time.
//
//   pg-voice LAYOUT PICTURES CATALOGUE ABOUT NARRATION RECORDINGS CACHE PACK
//     checks every narration against what the guide shows (a speaking item without one, or one
//     written for another shown text, stops the build with file and line), then speaks each: a
//     recording RECORDINGS/NAME.wav where there is one, espeak-ng's Persian voice otherwise. Each
//     voice is encoded with Opus and kept in CACHE under a digest of what made it, and all go
//     into PACK.
//   pg-voice say TEXT FILE
//     one voice of TEXT into FILE, as the pack holds it.
//   pg-voice respell TEXT
//     prints TEXT as it goes to espeak-ng, its mispronounced words respelled.
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

#include "build/NarrationSources.h"
#include "content/Catalogue.h"
#include "content/ContentKinds.h"
#include "runtime/audio/VoicePack.h"
#include "runtime/model/LayoutError.h"
#include "runtime/model/LayoutParser.h"
#include "tools/voice/Speech.h"

namespace fs = std::filesystem;

namespace {

// A little slower than espeak-ng's own pace: pilgrims listen standing, often in a crowd.
constexpr int kWordsPerMinute = 150;
// What makes a cached voice: change it and every voice is made again.
constexpr std::string_view kVoiceSettings = "espeak-ng fa 150 wpm; opus 24k mono 20 ms 20 kbit/s";

// Words that espeak-ng's Persian voice says wrongly as written, and how it says them right. Each
// is replaced as a whole word only («تل» but not the «تل» of «تلفن»).
constexpr std::pair<std::string_view, std::string_view> kRespellings[] = {
    // Read letter by letter as «al-ajhe-alsalam» otherwise.
    {"علیه‌السلام", "علیهِسّلام"},
    // The hill: «tall», not «tel».
    {"تل", "تَلّ"},
};

// The marks that may stand after a word (or before it) without being part of it.
constexpr std::string_view kMarks[] = {"،", ".", "؟", "!", "؛", ":", "«", "»"};

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw rt::LayoutError(path.string(), 1, "cannot read the file");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void writeFile(const fs::path& path, std::string_view bytes) {
  const fs::path partial = path.string() + ".part";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + partial.string());
  }
  fs::rename(partial, path);
}

std::string respelledWord(std::string_view word) {
  std::size_t first = 0, last = word.size();
  for (bool trimmed = true; trimmed;) {
    trimmed = false;
    for (const std::string_view mark : kMarks) {
      const std::string_view core = word.substr(first, last - first);
      if (core.size() > mark.size() && core.starts_with(mark)) {
        first += mark.size();
        trimmed = true;
      } else if (core.size() > mark.size() && core.ends_with(mark)) {
        last -= mark.size();
        trimmed = true;
      }
    }
  }
  const std::string_view core = word.substr(first, last - first);
  for (const auto& [written, spoken] : kRespellings) {
    if (core == written) {
      return std::string(word.substr(0, first)) + std::string(spoken) +
             std::string(word.substr(last));
    }
  }
  return std::string(word);
}

std::string respelled(std::string_view text) {
  std::string out;
  for (std::size_t at = 0; at <= text.size();) {
    const std::size_t space = std::min(text.find(' ', at), text.size());
    out += respelledWord(text.substr(at, space - at));
    if (space < text.size()) out += ' ';
    at = space + 1;
  }
  return out;
}

struct Job {
  std::string name;
  std::string text;  // the words, where no recording speaks them
  fs::path recording;
};

std::string voiceOf(const Job& job, const fs::path& cache) {
  const std::string source =
      job.recording.empty() ? "text:" + respelled(job.text) : "wav:" + readFile(job.recording);
  const std::string key = guide::fingerprintOf(std::string(kVoiceSettings) + "\n" + source);
  const fs::path cached = cache / (job.name + "." + key + ".voice");
  if (fs::exists(cached)) return readFile(cached);
  const voice::Pcm pcm = job.recording.empty()
                             ? voice::synthesise(respelled(job.text), kWordsPerMinute)
                             : voice::readWav(source.substr(4));
  const auto encoded = voice::encodeVoice(pcm);
  const std::string bytes(encoded.begin(), encoded.end());
  writeFile(cached, bytes);
  return bytes;
}

void put(std::string& out, std::uint32_t value, int width) {
  for (int i = 0; i < width; ++i) out.push_back(static_cast<char>(value >> (8 * i)));
}

std::string packOf(const std::vector<Job>& jobs, const std::vector<std::string>& voices) {
  std::string head(rt::audio::kVoicePackMagic);
  put(head, static_cast<std::uint32_t>(jobs.size()), 4);
  std::size_t indexSize = head.size();
  for (const auto& job : jobs) indexSize += 2 + job.name.size() + 8;
  std::size_t offset = indexSize;
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    put(head, static_cast<std::uint32_t>(jobs[i].name.size()), 2);
    head += jobs[i].name;
    put(head, static_cast<std::uint32_t>(offset), 4);
    put(head, static_cast<std::uint32_t>(voices[i].size()), 4);
    offset += voices[i].size();
  }
  for (const auto& bytes : voices) head += bytes;
  return head;
}

int build(char** argv) {
  const fs::path layoutFile = argv[0], pictures = argv[1], catalogueFile = argv[2],
                 aboutFile = argv[3], narrationFile = argv[4], recordings = argv[5],
                 cache = argv[6], pack = argv[7];
  const std::string catalogueName = "src/content/" + catalogueFile.filename().string();
  const std::string aboutName = "src/content/" + aboutFile.filename().string();
  const std::string narrationName = "src/content/" + narrationFile.filename().string();
  const auto catalogue = guide::readCatalogue(readFile(catalogueFile), catalogueName);
  const auto about = guide::readAboutTexts(readFile(aboutFile), aboutName);
  rt::LayoutParseOptions options;
  options.fileName = "layout/" + layoutFile.filename().string();
  options.extraKinds = guide::contentKinds(catalogue);
  const rt::Layout layout = rt::parseLayout(readFile(layoutFile), options);
  std::map<std::string, std::string> pictureBytes;
  for (const auto& entry : fs::directory_iterator(pictures)) {
    const std::string file = entry.path().filename().string();
    if (guide::isLetteredPicture(file) && file.ends_with(".svg")) {
      pictureBytes[file] = readFile(entry.path());
    }
  }
  const auto narrations = guide::readNarrations(readFile(narrationFile), narrationName);
  const auto items =
      guide::speakingItems(catalogue, about, layout, pictureBytes, catalogueName, aboutName);
  const auto problems = guide::checkNarrations(items, narrations, narrationName);
  for (const auto& problem : problems) std::cerr << problem << "\n";
  if (!problems.empty()) return 1;

  std::vector<Job> jobs;
  for (const auto& narration : narrations) {
    // A section's words are said as part of its screens' place labels.
    if (narration.name.starts_with("section-")) continue;
    jobs.push_back({narration.name, narration.text, {}});
  }
  for (const auto& [name, text] : guide::placeNarrations(layout, narrations)) {
    jobs.push_back({name, text, {}});
  }
  std::sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) { return a.name < b.name; });
  for (auto& job : jobs) {
    const fs::path recording = recordings / (job.name + ".wav");
    if (fs::is_regular_file(recording)) job.recording = recording;
  }
  fs::create_directories(cache);
  std::vector<std::string> voices(jobs.size());
  std::vector<std::string> failures;
  std::mutex failed;
  std::atomic<std::size_t> next = 0;
  const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
  std::vector<std::thread> threads;
  for (unsigned w = 0; w < workers; ++w) {
    threads.emplace_back([&] {
      for (std::size_t i = next++; i < jobs.size(); i = next++) {
        try {
          voices[i] = voiceOf(jobs[i], cache);
        } catch (const std::exception& error) {
          const std::lock_guard lock(failed);
          failures.push_back(jobs[i].name + ": cannot be spoken: " + error.what());
        }
      }
    });
  }
  for (auto& thread : threads) thread.join();
  std::sort(failures.begin(), failures.end());
  for (const auto& failure : failures) std::cerr << narrationName << ": " << failure << "\n";
  if (!failures.empty()) return 1;
  writeFile(pack, packOf(jobs, voices));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    if (argc == 4 && std::string_view(argv[1]) == "say") {
      const auto encoded =
          voice::encodeVoice(voice::synthesise(respelled(argv[2]), kWordsPerMinute));
      writeFile(argv[3], std::string(encoded.begin(), encoded.end()));
      return 0;
    }
    if (argc == 3 && std::string_view(argv[1]) == "respell") {
      std::cout << respelled(argv[2]) << "\n";
      return 0;
    }
    if (argc == 9) return build(argv + 1);
  } catch (const rt::LayoutError& error) {
    std::cerr << error.what() << "\n";
    return 1;
  } catch (const std::exception& error) {
    std::cerr << "pg-voice: " << error.what() << "\n";
    return 1;
  }
  std::cerr << "usage: pg-voice LAYOUT PICTURES CATALOGUE ABOUT NARRATION RECORDINGS CACHE PACK\n"
               "       pg-voice say TEXT FILE\n"
               "       pg-voice respell TEXT\n";
  return 2;
}
