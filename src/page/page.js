// The page's half of the game, run before the program starts: main()'s arguments from the
// page's address, where the game's output goes, the user's data folder kept in the browser's
// IndexedDB, the sound let out on the first touch (browsers keep it silent until then), and the
// run's progress and exit status kept in window.rodoviaPage for whoever watches the page.
//
// The program's threads load this file too, in workers without a document: there it does
// nothing.
if (typeof document !== "undefined") {
  (function () {
    const page = (window.rodoviaPage = {
      output: [],   // the program's standard output, a line each
      errors: [],   // and its standard error
      frames: 0,    // the game's frames shown so far
      firstFrameMs: null,  // when the first was, in milliseconds since the page was opened
      status: null, // the exit status once the program has ended
      stored: false, // and the data folder written to IndexedDB after it
      writes: 0     // the data folder's writes to IndexedDB so far
    });
    const statusLine = document.getElementById("status");
    // Where `rodovia play` keeps the preference store by default ($HOME/.local/share/rodovia).
    const dataFolder = "/home/web_user/.local/share/rodovia";

    // ?arg=play&arg=--scene&arg=City gives main() those arguments, in order; without any, the
    // player gets City. A play fills the page unless --size says otherwise.
    let args = new URLSearchParams(location.search).getAll("arg");
    if (args.length === 0) args = ["play", "--scene", "City"];
    Module.arguments = args;
    Module.canvas = document.getElementById("canvas");
    // The canvas follows its size on the page (the window is resizable): a play given a --size
    // gets a canvas of that size, in CSS pixels.
    const size = args.indexOf("--size");
    const [width, height] = size >= 0 ? (args[size + 1] || "").split("x") : [];
    if (width && height) {
      Module.canvas.style.width = `${width}px`;
      Module.canvas.style.height = `${height}px`;
    } else if (args[0] === "play") {
      args.push("--size", `${window.innerWidth}x${window.innerHeight}`);
    }

    Module.print = (text) => {
      page.output.push(text);
      console.log(text);
    };
    Module.printErr = (text) => {
      page.errors.push(text);
      console.warn(text);
    };
    // The packed files' download, while it lasts.
    Module.setStatus = (text) => {
      if (text) statusLine.textContent = text;
    };
    Module.onGameFrame = () => {
      if (page.frames++ === 0) {
        page.firstFrameMs = performance.now();
        statusLine.hidden = true;
      }
    };

    // The data folder is read from IndexedDB before main() starts, and written back after each
    // change of the preference store, when the page is hidden and when the program ends. One
    // write at a time: a change during one asks for another after it.
    let writing = false;
    let writeAgain = false;
    const waiting = [];
    function store(done) {
      if (done) waiting.push(done);
      if (writing) {
        writeAgain = true;
        return;
      }
      writing = true;
      FS.syncfs(false, (error) => {
        writing = false;
        if (error) console.warn(`rodovia: the data folder could not be stored: ${error}`);
        else page.writes++;
        if (writeAgain) {
          writeAgain = false;
          store();
          return;
        }
        waiting.splice(0).forEach((f) => f());
      });
    }
    Module.onDataChanged = () => store();
    Module.preRun = [].concat(Module.preRun || [], [
      () => {
        FS.mkdirTree(dataFolder);
        FS.mount(IDBFS, {}, dataFolder);
        addRunDependency("rodovia-data-folder");
        FS.syncfs(true, (error) => {
          if (error) console.warn(`rodovia: the data folder could not be read: ${error}`);
          removeRunDependency("rodovia-data-folder");
        });
      },
    ]);
    document.addEventListener("visibilitychange", () => {
      if (document.hidden && page.status === null) store();
    });
    Module.onExit = (status) => {
      page.status = status;
      statusLine.hidden = true;
      store(() => {
        page.stored = true;
      });
    };

    // The file picker's dialog (page/PageFileChooser.cpp): the page's own file chooser, whose
    // files are copied into `folder` in the page's file system.
    Module.openFileChooser = (accept, multiple, folder) => {
      const chooser = (Module.fileChooser = { state: "open", paths: [] });
      const input = document.createElement("input");
      input.type = "file";
      input.accept = accept;
      input.multiple = multiple;
      input.style.display = "none";
      document.body.appendChild(input);
      const done = (state) => {
        chooser.state = state;
        input.remove();
      };
      input.addEventListener("cancel", () => done("cancelled"));
      input.addEventListener("change", async () => {
        try {
          FS.mkdirTree(folder);
          for (const file of input.files) {
            // The file's own name, with nothing in it that could climb out of the folder.
            const name = file.name.replace(/[/\\]/g, "_").replace(/^\.+/, "_") || "file";
            FS.writeFile(`${folder}/${name}`, new Uint8Array(await file.arrayBuffer()));
            chooser.paths.push(`${folder}/${name}`);
          }
          done(chooser.paths.length > 0 ? "chosen" : "cancelled");
        } catch (error) {
          console.warn(`rodovia: the chosen file could not be read: ${error}`);
          done("cancelled");
        }
      });
      input.click();
    };

    // Browsers start a page's sound suspended until the player touches it. A touch counts as
    // the player's once the finger lifts (touchend), a mouse or key at once.
    const wakeEvents = ["touchend", "pointerup", "mousedown", "keydown"];
    const wakeSound = () => {
      const context = Module.SDL2 && Module.SDL2.audioContext;
      if (!context || context.state !== "suspended") return;
      context.resume().then(() => {
        if (context.state !== "running") return;
        for (const kind of wakeEvents) window.removeEventListener(kind, wakeSound, true);
      });
    };
    for (const kind of wakeEvents) window.addEventListener(kind, wakeSound, true);
  })();
}
