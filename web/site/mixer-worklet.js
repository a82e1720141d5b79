// Brixora's sound output on the audio thread: plays the stereo blocks the page's mixer sends
// (interleaved left, right), in order, and silence when none is waiting. Every so often it tells
// the page how many frames it has played, so the page keeps just enough queued; 'flush' drops what
// is queued.
class BrixoraMixer extends AudioWorkletProcessor {
  constructor() {
    super();
    this.blocks = [];
    this.at = 0;  // frames of the first block already played
    this.played = 0;
    this.reported = 0;
    this.port.onmessage = (e) => {
      if (e.data !== 'flush') return this.blocks.push(e.data);
      // The page woke from a rest: what is still queued is old silence, counted as played.
      for (const block of this.blocks) this.played += block.length / 2;
      this.played -= this.at;
      this.blocks = [];
      this.at = 0;
      this.reported = this.played;
      this.port.postMessage(this.played);
    };
  }

  process(inputs, outputs) {
    const left = outputs[0][0], right = outputs[0][1] || outputs[0][0];
    let f = 0;
    while (f < left.length && this.blocks.length) {
      const block = this.blocks[0];
      const frames = block.length / 2;
      const n = Math.min(frames - this.at, left.length - f);
      for (let i = 0; i < n; ++i) {
        left[f + i] = block[2 * (this.at + i)];
        right[f + i] = block[2 * (this.at + i) + 1];
      }
      f += n;
      this.at += n;
      this.played += n;
      if (this.at >= frames) {
        this.blocks.shift();
        this.at = 0;
      }
    }
    left.fill(0, f);
    if (right !== left) right.fill(0, f);
    if (this.played - this.reported >= 512) {
      this.port.postMessage(this.played);
      this.reported = this.played;
    }
    return true;
  }
}

registerProcessor('brixora-mixer', BrixoraMixer);
