// SDL's Web Audio backend calls autoResumeAudioContext and dynCall from its inline JavaScript;
// naming them here as dependencies makes the linker keep them.
mergeInto(LibraryManager.library, {
  fb_sdl_audio_helpers__deps: ["$autoResumeAudioContext", "$dynCall"],
  fb_sdl_audio_helpers: function() {},
});
