// Browsers start sound only after the player has touched the page: the first press, tap or key
// resumes the audio context that OpenAL made while the game started, and lets the game fetch its
// music.
(function resumeAudioOnGesture() {
  if (typeof window === 'undefined') return;
  const resume = function () {
    // The game fetches its long sound files (the music) from now on.
    Module['posewiseTouched'] = true;
    if (typeof AL === 'undefined' || !AL.currentCtx || !AL.currentCtx.audioCtx) return;
    const context = AL.currentCtx.audioCtx;
    if (context.state === 'suspended') context.resume();
  };
  ['pointerdown', 'touchend', 'keydown'].forEach(function (type) {
    window.addEventListener(type, resume, { capture: true, passive: true });
  });
})();
