// The page's side of the game, run before the program starts: its command line from the page's
// address, the data directory kept in the browser's database (IndexedDB), sound started by the
// first gesture that ends, and the game's state written to the console when asked.

(function () {
  var dataDirectory = '/persistent';

  // Only these of the address's parameters reach the command line, each as one argument the
  // game's own option parser checks: --deck LIST, --seed N, --ads MODE; "mouse" and "verbose"
  // stand alone.
  var valueOptions = ['deck', 'seed', 'ads'];
  var flagOptions = ['mouse', 'verbose'];
  var parameters = new URLSearchParams(window.location.search);
  var commandLine = ['--data-dir', dataDirectory];
  valueOptions.forEach(function (name) {
    if (parameters.has(name)) {
      commandLine.push('--' + name, parameters.get(name));
    }
  });
  flagOptions.forEach(function (name) {
    if (parameters.has(name)) {
      commandLine.push('--' + name);
    }
  });
  Module['arguments'] = commandLine;

  // The files are read from the database before the program starts. Each replaced file asks
  // for a write back; writes run one at a time, and one asked for during another runs after it,
  // so that the last save always reaches the database. `stored` counts the requests whose
  // write has finished.
  var storage = { requested: 0, stored: 0, failed: 0, writing: false, writeAgain: false, loaded: false };
  Module['klondikeStorage'] = storage;

  function writeToDatabase() {
    var upTo = storage.requested;
    storage.writing = true;
    FS.syncfs(false, function (error) {
      storage.writing = false;
      if (error) {
        storage.failed += 1;
        console.error('klondike: the saved files could not be stored in the browser: ' + error);
      } else {
        storage.stored = upTo;
      }
      if (storage.writeAgain) {
        storage.writeAgain = false;
        writeToDatabase();
      }
    });
  }

  Module['klondikeStoreFiles'] = function () {
    storage.requested += 1;
    if (storage.writing) {
      storage.writeAgain = true;
    } else {
      writeToDatabase();
    }
  };

  Module['preRun'] = [].concat(Module['preRun'] || [], function () {
    FS.mkdir(dataDirectory);
    FS.mount(IDBFS, {}, dataDirectory);
    addRunDependency('klondike-data');
    FS.syncfs(true, function (error) {
      if (error) {
        console.error('klondike: the saved files could not be read from the browser: ' + error);
      }
      storage.loaded = true;
      removeRunDependency('klondike-data');
    });
  });

  // Browsers start sound only in answer to a gesture that has ended; the start of a touch is not
  // one. SDL's sound output waits, suspended, until then.
  function startSound() {
    var context = Module['SDL2'] && Module['SDL2'].audioContext;
    if (context && context.state === 'suspended') {
      context.resume();
    }
  }
  ['touchend', 'pointerup', 'click', 'keydown'].forEach(function (type) {
    document.addEventListener(type, startSound, true);
  });

  // Writes "klondike-state " and the game's state JSON to the console.
  Module['klondikeWriteState'] = function () {
    Module['_klondike_write_state']();
  };
})();
