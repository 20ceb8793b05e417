// The music player against the headless file picker and the real audio request: the status line
// through load, play, pause and a clip ending by itself; the picker's configuration and canvas;
// several files, a folder, a missing file, a cancel, a second pick; and what does not load.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/GameComponents.h"
#include "app/RunServices.h"
#include "host/SoundSource.h"
#include "host/Ui.h"
#include "platform/files/HeadlessFilePicker.h"
#include "platform/net/CurlWebFetch.h"
#include "support/GameCalls.h"
#include "support/SceneFolder.h"
#include "support/TestWorld.h"
#include "support/Tones.h"

namespace rodovia::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The player's panel: its play and pause buttons start interactable, so that a click reaches
// them before any load; the open button starts not interactable, and is called as a binding.
constexpr const char* kScene = R"({"objects": [
  {"name": "Radio", "components": [{"type": "SoundSource"}]},
  {"name": "Music", "components": [{"type": "AudioPlayer", "fields": {
      "audioSource": "Radio", "statusText": "Music/Status", "playButton": "Music/Play",
      "pauseButton": "Music/Pause", "abrirMusica": "Music/Open"}}],
    "children": [
      {"name": "Status", "components": [{"type": "UiText"}]},
      {"name": "Play", "components": [{"type": "UiButton"}]},
      {"name": "Pause", "components": [{"type": "UiButton"}]},
      {"name": "Open", "components": [{"type": "UiButton", "fields": {"interactable": false}}]},
      {"name": "Load", "components": [{"type": "UiButton",
          "onClick": ["Music:AudioPlayer.OnLoadButtonClicked"]}]}]}]})";

std::string contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

struct MusicWorld {
  // `web` stands in for the real audio requests when given; `limits` bound the real ones.
  explicit MusicWorld(WebFetch* web = nullptr, FetchLimits limits = {}) : fetch(cache, limits) {
    fs::create_directories(cache);
    fs::create_directories(home / "Áudio");
    addGameComponents(world.registry);
    const fs::path assets = fs::path(RODOVIA_SOURCE_DIR) / "assets";
    world.runtime.setPrefabs(SceneCatalogue(assets / "prefabs"));
    world.runtime.setPictureReader(assetPictures(assets));
    Platform platform;
    platform.filePicker = &picker;
    platform.web = web != nullptr ? web : &fetch;
    platform.cacheFolder = cache.string();
    world.runtime.setPlatform(platform);
    world.load(kScene);
    world.frames();
  }

  // A song of `seconds` beside the cache folder.
  fs::path song(const char* name, double seconds) {
    const fs::path file = root.path() / name;
    EXPECT_TRUE(writeToneMp3(file, seconds));
    return file;
  }
  // Opens the picker through abirMusicabotao, or by clicking the load button; then runs the
  // frame in which the dialog opens.
  void open(bool byLoadButton = false) {
    if (byLoadButton)
      world.click("Music/Load");
    else
      call(world, "Music:AudioPlayer.abirMusicabotao");
    world.frames();
  }
  // Answers the open dialog as the scenario's `pick` does; then waits for the load, if any.
  void pick(std::vector<std::string> paths) { deliver(picker.pick(std::move(paths))); }
  void cancel() { deliver(picker.cancel()); }
  void deliver(const FilePickerControl::Answer& answer) {
    const auto* callback = std::get_if<UiButton::Listener>(&answer);
    ASSERT_NE(callback, nullptr) << std::get<std::string>(answer);
    world.runtime.invoke(*callback);
    EXPECT_EQ(world.runtime.settle(10s), 0u);
  }
  // Opens the picker, picks `file` and waits for it to load.
  void load(const fs::path& file) {
    open();
    pick({file.string()});
  }

  const std::string& status() { return world.component<UiText>("Music/Status").text; }
  bool interactable(const char* button) {
    return world.component<UiButton>(std::string("Music/") + button).interactable;
  }
  SoundSource& radio() { return world.component<SoundSource>("Radio"); }
  std::vector<SceneObject> canvases() {
    std::vector<SceneObject> found;
    for (SceneObject o : world.scene().roots())
      if (o.name() == "FileBrowserCanvas") found.push_back(o);
    return found;
  }

  SceneFolder root;
  fs::path cache = root.path() / "cache";
  fs::path home = root.path() / "home";
  HeadlessFilePicker picker{cache, home};
  CurlWebFetch fetch;
  TestWorld world;
};

TEST(AudioPlayer, BeforeAnyLoadTheStatusSaysSoAndPlayAndPauseDoNothing) {
  MusicWorld m;
  EXPECT_EQ(m.status(), "Nenhum arquivo de áudio carregado");
  m.world.click("Music/Play");
  m.world.click("Music/Pause");
  m.world.frames();
  EXPECT_TRUE(m.interactable("Play"));
  EXPECT_TRUE(m.interactable("Pause"));
  EXPECT_FALSE(m.radio().isPlaying());
  EXPECT_EQ(m.status(), "Nenhum arquivo de áudio carregado");
  EXPECT_THAT(m.world.errors(), IsEmpty());
}

TEST(AudioPlayer, OpeningMakesItsCanvasAtOnceAndConfiguresTheDialogInTheNextFrame) {
  MusicWorld m;
  call(m.world, "Music:AudioPlayer.abirMusicabotao");
  EXPECT_EQ(m.canvases().size(), 1u);
  EXPECT_TRUE(m.interactable("Open"));
  EXPECT_EQ(m.picker.openDialog(), nullptr);
  m.world.frames();
  const LoadDialog* dialog = m.picker.openDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->title, "Carregar Arquivos e Pastas");
  EXPECT_EQ(dialog->loadButtonText, "Selecionar");
  EXPECT_EQ(dialog->pickMode, PickMode::FilesAndFolders);
  EXPECT_TRUE(dialog->allowMultiSelection);
  EXPECT_EQ(dialog->initialPath, std::nullopt);
  EXPECT_EQ(dialog->initialFilename, std::nullopt);
  const auto& settings = m.picker.settings();
  EXPECT_TRUE(settings.showAllFilesFilter);
  ASSERT_EQ(settings.filters.size(), 1u);
  EXPECT_EQ(settings.filters[0].name, "Arquivos de áudio MP3");
  EXPECT_THAT(settings.filters[0].extensions, ElementsAre(".mp3"));
  EXPECT_EQ(settings.defaultFilter, std::nullopt) << "no filter holds .wav";
  EXPECT_THAT(settings.excludedExtensions, ElementsAre(".lnk", ".tmp", ".zip", ".rar", ".exe"));
  // The folder "Áudio" of the home folder exists here, so its link is added, with the icon.
  ASSERT_EQ(settings.quickLinks.size(), 1u);
  EXPECT_EQ(settings.quickLinks[0].folder, m.home / "Áudio");
  ASSERT_NE(settings.quickLinks[0].icon, nullptr);
  EXPECT_EQ(settings.quickLinks[0].icon->width(), 16);
  EXPECT_THAT(m.world.errors(), IsEmpty());
}

TEST(AudioPlayer, LoadsPlaysPausesAndShowsAClipEndingByItself) {
  MusicWorld m;
  const fs::path song = m.song("song.mp3", 0.5);
  m.open();
  m.world.frames();
  EXPECT_TRUE(m.picker.openDialog() != nullptr) << "the dialog waits for the player";
  m.pick({song.string()});
  EXPECT_THAT(m.world.journal(), ElementsAre("Audio clip carregado com sucesso!"));
  EXPECT_EQ(contents(m.cache / "music.mp3"), contents(song));
  EXPECT_THAT(m.canvases(), IsEmpty());
  EXPECT_EQ(m.status(), "Carregado");
  EXPECT_TRUE(m.interactable("Play"));
  EXPECT_FALSE(m.interactable("Pause"));
  EXPECT_FALSE(m.radio().isPlaying()) << "loading does not start playback";
  EXPECT_NEAR(m.radio().clip()->seconds(), 0.5, 0.03);
  m.world.frames();
  EXPECT_EQ(m.status(), "Pausado");

  m.world.click("Music/Play");
  EXPECT_FALSE(m.interactable("Play"));
  EXPECT_TRUE(m.interactable("Pause"));
  m.world.frames(6);
  EXPECT_EQ(m.status(), "Reproduzindo");
  m.world.click("Music/Pause");
  m.world.frames(60);
  EXPECT_EQ(m.status(), "Pausado");
  EXPECT_TRUE(m.interactable("Play"));
  EXPECT_NEAR(m.radio().time(), 0.1, 0.001) << "a pause holds the clock";

  // Played on from there, the half-second clip ends by itself after the rest of it: about 24
  // frames of 1/60 s. The source comes first in the scene, so the line says so in that frame.
  m.world.click("Music/Play");
  int frames = 0;
  while (frames < 60) {
    m.world.frames();
    ++frames;
    if (!m.radio().isPlaying()) break;
    EXPECT_EQ(m.status(), "Reproduzindo");
  }
  EXPECT_NEAR(frames, (m.radio().clip()->seconds() - 0.1) * 60, 1.0);
  EXPECT_EQ(m.status(), "Pausado");
  EXPECT_FALSE(m.interactable("Play"));
  EXPECT_TRUE(m.interactable("Pause"));
  m.world.click("Music/Pause");
  EXPECT_TRUE(m.interactable("Play"));
  EXPECT_THAT(m.world.errors(), IsEmpty());
}

TEST(AudioPlayer, SeveralFilesLoadTheFirstAndASecondPickReplacesTheClip) {
  MusicWorld m;
  const fs::path shorter = m.song("short.mp3", 0.3);
  const fs::path longer = m.song("long.mp3", 1.2);
  m.open();
  m.pick({shorter.string(), longer.string()});
  EXPECT_NEAR(m.radio().clip()->seconds(), 0.3, 0.03);
  m.world.click("Music/Play");
  m.world.frames();

  // A second opening loads over the first: the cached copy and the clip are the new ones, the
  // buttons are set for play again and the source stops with its old clip gone.
  m.open(/*byLoadButton=*/true);
  m.pick({longer.string()});
  EXPECT_EQ(contents(m.cache / "music.mp3"), contents(longer));
  EXPECT_NEAR(m.radio().clip()->seconds(), 1.2, 0.03);
  EXPECT_FALSE(m.radio().isPlaying());
  EXPECT_TRUE(m.interactable("Play"));
  EXPECT_FALSE(m.interactable("Pause"));
  EXPECT_THAT(m.world.journal(), ElementsAre("Audio clip carregado com sucesso!",
                                             "Audio clip carregado com sucesso!"));
}

TEST(AudioPlayer, APathThatNamesNoFileIsNotFoundAndLeavesTheCanvas) {
  MusicWorld m;
  const fs::path folder = m.home / "Áudio";
  const fs::path missing = m.home / "missing.mp3";
  for (const fs::path& path : {missing, folder}) {
    SCOPED_TRACE(path);
    m.open();
    m.pick({path.string()});
    m.world.frames();
    EXPECT_THAT(m.world.errors(), ElementsAre("Arquivo de áudio não encontrado: " + path.string()));
    EXPECT_FALSE(fs::exists(m.cache / "music.mp3")) << "no load starts";
    EXPECT_EQ(m.world.scene().routines().count(), 0u);
    EXPECT_EQ(m.status(), "Nenhum arquivo de áudio carregado");
  }
  EXPECT_EQ(m.canvases().size(), 2u) << "each opening's canvas stays";
}

TEST(AudioPlayer, CancelDestroysTheCanvasOfItsOpeningOnly) {
  MusicWorld m;
  m.open();
  ASSERT_EQ(m.canvases().size(), 1u);
  const SceneObject first = m.canvases()[0];
  m.world.frames();
  // A second opening while the dialog is up makes a canvas of its own at once; in the next
  // frame the picker refuses its dialog, which ends that opening as a cancel: its canvas goes
  // and the dialog stays the first opening's.
  call(m.world, "Music:AudioPlayer.OnLoadButtonClicked");
  EXPECT_EQ(m.canvases().size(), 2u);
  m.world.frames(2);
  EXPECT_THAT(m.canvases(), ElementsAre(first));
  ASSERT_NE(m.picker.openDialog(), nullptr);
  m.cancel();
  m.world.frames();
  EXPECT_THAT(m.canvases(), IsEmpty());
  EXPECT_EQ(m.picker.openDialog(), nullptr);
  EXPECT_EQ(m.status(), "Nenhum arquivo de áudio carregado");
  EXPECT_THAT(m.world.errors(), IsEmpty());
}

TEST(AudioPlayer, EveryOpeningEndsInOneAnswerAndTheQuickLinkIsListedOnce) {
  MusicWorld m;
  const fs::path song = m.song("song.mp3", 0.2);
  for (int i = 0; i < 3; ++i) {
    m.open();
    m.cancel();
  }
  // Three openings at once: the first holds the dialog, the other two are cancelled.
  for (int i = 0; i < 3; ++i) call(m.world, "Music:AudioPlayer.OnLoadButtonClicked");
  m.world.frames(2);
  EXPECT_EQ(m.canvases().size(), 1u);
  m.pick({song.string()});
  m.world.frames();
  EXPECT_THAT(m.canvases(), IsEmpty());
  EXPECT_THAT(m.world.journal(), ElementsAre("Audio clip carregado com sucesso!"));
  EXPECT_EQ(m.picker.openDialog(), nullptr);
  EXPECT_EQ(m.picker.settings().quickLinks.size(), 1u);
  EXPECT_THAT(m.world.errors(), IsEmpty());
}

TEST(AudioPlayer, AFileThatIsNotMpegAudioIsAnErrorAndKeepsTheEarlierClipAndState) {
  MusicWorld m;
  const fs::path text = m.root.path() / "notes.mp3";
  std::ofstream(text) << std::string(4000, 'a');

  // With no clip yet, nothing is loaded after all.
  m.load(text);
  EXPECT_THAT(m.world.errors(), ElementsAre("Erro ao carregar o arquivo de áudio: no MPEG audio "
                                            "found in the file"));
  EXPECT_THAT(m.world.journal(), IsEmpty());
  m.world.frames();
  EXPECT_EQ(m.status(), "Nenhum arquivo de áudio carregado");

  // With a clip playing, that clip, the buttons and the playback stay.
  m.load(m.song("song.mp3", 1.0));
  const auto clip = m.radio().clip();
  m.world.click("Music/Play");
  m.load(text);
  EXPECT_THAT(m.world.errors(), ElementsAre(HasSubstr("Erro ao carregar o arquivo de áudio: ")));
  EXPECT_EQ(m.radio().clip(), clip);
  EXPECT_TRUE(m.radio().isPlaying());
  EXPECT_FALSE(m.interactable("Play"));
  EXPECT_TRUE(m.interactable("Pause"));
  m.world.frames();
  EXPECT_EQ(m.status(), "Reproduzindo");
}

TEST(AudioPlayer, ASongLongerThanTheBoundLoadsItsStartAndTheErrorLineSaysHowLongAndWhere) {
  FetchLimits limits;
  limits.audio.maxSeconds = 0.5;  // the game's bound is an hour
  MusicWorld m(nullptr, limits);
  struct Case {
    const char* name;
    double seconds;
    int channels;
    const char* line;
  };
  const Case cases[] = {
      {"stereo", 2.0, 2,
       "Arquivo de áudio longo demais: a música tem 0:02.0 e foi cortada em 0:00.5"},
      {"mono", 61.5, 1,
       "Arquivo de áudio longo demais: a música tem 1:01.5 e foi cortada em 0:00.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path song = m.root.path() / "long.mp3";
    ASSERT_TRUE(writeToneMp3(song, c.seconds, 44100, c.channels));
    m.load(song);
    EXPECT_THAT(m.world.journal(), ElementsAre("Audio clip carregado com sucesso!"));
    EXPECT_THAT(m.world.errors(), ElementsAre(c.line));
    ASSERT_NE(m.radio().clip(), nullptr);
    EXPECT_DOUBLE_EQ(m.radio().clip()->seconds(), 0.5);
    EXPECT_EQ(m.radio().clip()->channels, c.channels);
    EXPECT_EQ(m.status(), "Carregado");
    EXPECT_TRUE(m.interactable("Play"));
  }
  // A song within the bound says nothing of it.
  m.load(m.song("short.mp3", 0.4));
  EXPECT_THAT(m.world.journal(), ElementsAre("Audio clip carregado com sucesso!"));
  EXPECT_THAT(m.world.errors(), IsEmpty());
}

TEST(AudioPlayer, ACopyThatFailsIsLoggedAndNoRequestIsMade) {
  MusicWorld m;
  fs::create_directories(m.cache / "music.mp3");  // the copy cannot replace a folder
  m.load(m.song("song.mp3", 0.3));
  EXPECT_THAT(m.world.errors(), ElementsAre(HasSubstr("Music: AudioPlayer.LoadAudioClip: ")));
  EXPECT_THAT(m.world.journal(), IsEmpty());
  m.world.frames();
  EXPECT_THAT(m.canvases(), IsEmpty()) << "the pick itself went through";
  EXPECT_EQ(m.radio().clip(), nullptr);
}

// A file larger than the longest song the player plays (an hour, at the highest bit rate) is
// refused before it is copied: the player is told, the earlier clip and copy stay, and nothing
// of the file lands in the cache. A sparse file makes it large at no cost to the disk.
TEST(AudioPlayer, AFileLargerThanAnySongIsRefusedAndLeavesTheCacheAsItWas) {
  MusicWorld m;
  const fs::path song = m.song("song.mp3", 0.3);
  m.load(song);
  EXPECT_THAT(m.world.journal(), ElementsAre("Audio clip carregado com sucesso!"));
  const auto clip = m.radio().clip();
  const fs::path huge = m.root.path() / "huge.mp3";
  std::ofstream(huge).close();
  fs::resize_file(huge, std::uintmax_t{2} << 30);

  m.load(huge);
  EXPECT_THAT(m.world.errors(),
              ElementsAre("Erro ao carregar o arquivo de áudio: " + huge.string() +
                          ": the file has 2147483648 bytes; at most 304777216 are copied"));
  EXPECT_THAT(m.world.journal(), IsEmpty());
  EXPECT_EQ(m.radio().clip(), clip);
  EXPECT_EQ(m.world.scene().routines().count(), 0u);
  std::vector<std::string> cached;
  for (const auto& entry : fs::directory_iterator(m.cache))
    cached.push_back(entry.path().filename().string());
  EXPECT_THAT(cached, ElementsAre("music.mp3"));
  EXPECT_EQ(contents(m.cache / "music.mp3"), contents(song));
}

// Audio requests that finish when the test says so.
class HeldFetch final : public WebFetch {
 public:
  NetworkReachability reachability() const override {
    return NetworkReachability::ReachableViaLocalAreaNetwork;
  }
  std::unique_ptr<WebRequest> getTexture(std::string_view) override {
    throw std::logic_error("no pictures here");
  }
  std::unique_ptr<WebRequest> getAudioClip(std::string_view url, AudioType) override {
    urls.emplace_back(url);
    transfer = std::make_shared<WebTransfer>();
    return std::make_unique<WebRequest>(transfer);
  }
  std::uint64_t maxAudioFileBytes() const override { return 1u << 20; }
  const fs::path& cacheFolder() const override { return cache_; }  // not asked

  std::vector<std::string> urls;
  std::shared_ptr<WebTransfer> transfer;  // the last request's

 private:
  fs::path cache_;
};

TEST(AudioPlayer, TheRequestIsForTheCachedCopyAndIsDisposedOfOnEveryWayOut) {
  enum class End { Destroyed, Failed, Succeeded, Threw };
  struct Case {
    const char* name;
    End end;
  };
  for (const Case c : {Case{"owner destroyed while it waits", End::Destroyed},
                       Case{"a protocol error", End::Failed}, Case{"a clip", End::Succeeded},
                       Case{"a step that throws", End::Threw}}) {
    SCOPED_TRACE(c.name);
    HeldFetch held;
    MusicWorld m(&held);
    const fs::path song = m.song("song.mp3", 0.2);
    m.open();
    m.world.runtime.invoke(std::get<UiButton::Listener>(m.picker.pick({song.string()})));
    EXPECT_THAT(held.urls, IsEmpty()) << "the copy comes first, off the frame";
    EXPECT_EQ(m.world.scene().routines().count(), 1u) << "the load waits for it";
    for (int i = 0; i < 10'000 && held.urls.empty(); ++i) {
      std::this_thread::sleep_for(1ms);
      m.world.frames();
    }
    EXPECT_EQ(contents(m.cache / "music.mp3"), contents(song));
    EXPECT_THAT(held.urls, ElementsAre("file://" + m.cache.string() + "/music.mp3"));
    ASSERT_EQ(held.transfer.use_count(), 2) << "held by the routine";
    auto clip = std::make_shared<AudioClip>();
    clip->samples.resize(2 * 4410);
    switch (c.end) {
      case End::Destroyed:
        m.world.object("Music").destroy();
        break;
      case End::Failed:
        held.transfer->finish({WebResult::ProtocolError, "refused", 0, nullptr, nullptr});
        break;
      case End::Succeeded:
        held.transfer->finish({WebResult::Success, "", 0, nullptr, clip});
        break;
      case End::Threw:
        m.world.object("Radio").destroy();  // audioSource is gone when the clip arrives
        m.world.frames();
        held.transfer->finish({WebResult::Success, "", 0, nullptr, clip});
        break;
    }
    m.world.frames();
    EXPECT_EQ(held.transfer.use_count(), 1) << "the request is gone";
    EXPECT_EQ(held.transfer->abandoned(), c.end == End::Destroyed);
    EXPECT_EQ(m.world.scene().routines().count(), 0u);
    const auto errors = m.world.errors();
    switch (c.end) {
      case End::Destroyed:
        EXPECT_THAT(errors, IsEmpty());
        break;
      case End::Failed:
        EXPECT_THAT(errors, ElementsAre("Erro ao carregar o arquivo de áudio: refused"));
        break;
      case End::Succeeded:
        EXPECT_EQ(m.radio().clip(), clip);
        EXPECT_THAT(m.world.journal(), ElementsAre("Audio clip carregado com sucesso!"));
        break;
      case End::Threw:
        EXPECT_THAT(errors, ElementsAre(HasSubstr("AudioPlayer.LoadAudioClip: MissingReference")));
        break;
    }
  }
}

}  // namespace
}  // namespace rodovia::test
