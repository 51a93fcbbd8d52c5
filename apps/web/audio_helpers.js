// SDL's audio for the web calls these two from its inline JavaScript, where the linker does not
// look: without them the first sound opened throws, and the page stops with sound on.
mergeInto(LibraryManager.library, {
  flight_audio_helpers: function() {},
  flight_audio_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
});
