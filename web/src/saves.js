// The data folder of the page's program (/saves/posewise) on the browser's lasting storage.
// Before the program starts the folder is read back from IndexedDB; the program asks for a copy
// after every save, and the page makes one when it is hidden (a phone may end a hidden page without
// warning). A browser that refuses the storage (private windows) leaves the folder in memory: the
// game then runs with progress for the session only, and says so.
//
// One tab plays at a time, as one process per data folder on the desktop: the page holds a Web
// Lock for its whole life before it reads the saves. A second tab of the same page gets no lock:
// it says so, and its program never starts, so it reads and writes nothing.
Module.posewiseSaves = { lasting: false, persist() {}, whenCopied(done) { done(); } };
Module.preRun = Module.preRun || [];
function mountSaves() {
  const root = '/saves';
  FS.mkdir(root);
  ENV.XDG_DATA_HOME = root;
  // The player reads it on the page for a few seconds; the game's log says it too.
  const tellSessionOnly = function () {
    if (typeof document === 'undefined') return;
    const note = document.createElement('div');
    note.id = 'saves-note';
    note.textContent = 'This browser keeps no saved games here: progress lasts until the page is closed.';
    note.style.cssText = 'position:fixed;left:0;right:0;bottom:0;padding:10px;background:rgba(0,0,0,.7);' +
                         'color:#fff;font:15px sans-serif;text-align:center;pointer-events:none';
    document.body.appendChild(note);
    setTimeout(function () { note.remove(); }, 6000);
  };
  if (typeof indexedDB === 'undefined' || typeof IDBFS === 'undefined') { tellSessionOnly(); return; }
  let copying = false;
  let again = false;
  let waiting = [];
  const saves = Module.posewiseSaves;
  // One copy at a time; a request during a copy makes one more copy after it.
  saves.persist = function persist() {
    if (!saves.lasting) return;
    if (copying) { again = true; return; }
    copying = true;
    FS.syncfs(false, function copied(error) {
      copying = false;
      if (error) console.warn('saves: [browser storage] a copy failed: ' + error);
      if (again) { again = false; persist(); return; }
      const done = waiting;
      waiting = [];
      done.forEach(function (callback) { callback(); });
    });
  };
  // Calls back once every copy asked for so far is in the browser's storage.
  saves.whenCopied = function whenCopied(done) {
    if (!copying) { done(); return; }
    waiting.push(done);
  };
  try {
    FS.mount(IDBFS, {}, root);
  } catch (error) {
    tellSessionOnly();
    return;
  }
  addRunDependency('saves');
  FS.syncfs(true, function loaded(error) {
    saves.lasting = !error;
    if (error) tellSessionOnly();
    removeRunDependency('saves');
  });
  const whenHidden = function () { if (document.visibilityState === 'hidden') saves.persist(); };
  document.addEventListener('visibilitychange', whenHidden);
  window.addEventListener('pagehide', function () { saves.persist(); });
}
Module.preRun.push(function holdTheSavesThenMount() {
  if (typeof navigator === 'undefined' || !navigator.locks) { mountSaves(); return; }
  addRunDependency('one tab');
  const play = function () {
    mountSaves();
    removeRunDependency('one tab');
    // Never settles: the lock goes when the page does.
    return new Promise(function () {});
  };
  navigator.locks.request('posewise-saves', { ifAvailable: true }, function (lock) {
    if (lock) return play();
    const note = document.getElementById('status');
    if (note) note.textContent = 'Posewise is open in another tab. Play it there, or close it and this one starts.';
    console.log('saves: [browser storage] the game is open in another tab; this one waits and saves nothing');
    // A closed tab lets go of its lock a moment after it is gone: wait for it rather than ask once.
    navigator.locks.request('posewise-saves', play);
    return undefined;
  });
});
