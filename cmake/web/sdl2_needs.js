// SDL's Web Audio back end calls these functions of emscripten's own JavaScript library. A build
// of SDL made outside emscripten's ports does not ask for them, so this library does: linking it
// brings them in.
mergeInto(LibraryManager.library, {
  rodovia_sdl2_needs__deps: ["$autoResumeAudioContext", "$dynCall"],
  rodovia_sdl2_needs: function () {},
});
