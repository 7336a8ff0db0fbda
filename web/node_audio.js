// The node app (headless) has no sound device, and SDL's only one without a
// thread of its own is the browser's, on Web Audio. Under node it gets this
// silent stand-in, so that SDL_mixer opens and decodes as in a headless
// native run (sounds then end in engine time, never played).
if (typeof AudioContext === 'undefined') {
  globalThis.AudioContext = class {
    constructor() {
      this.sampleRate = 44100;
      this.state = 'running';
      this.currentTime = 0;
      this.destination = {};
    }
    createScriptProcessor() { return { connect() {}, disconnect() {}, onaudioprocess: null }; }
    createBuffer(channels, length, sampleRate) {
      return { numberOfChannels: channels, length, sampleRate,
               getChannelData: () => new Float32Array(length) };
    }
    resume() { return Promise.resolve(); }
    suspend() { return Promise.resolve(); }
    close() { return Promise.resolve(); }
  };
}
// SDL's driver asks the browser about sound input too.
if (typeof navigator === 'undefined') globalThis.navigator = {};
