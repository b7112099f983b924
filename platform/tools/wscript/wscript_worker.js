'use strict';
// The host's socket thread. The script's thread hands it a call for a
// window of another process (the process's socket, the window, the op and
// the payload) and waits on the shared flag; this thread sends the call
// over the process's socket, waits for the answer at most the call bound,
// posts the outcome back and raises the flag.
//
// Outcomes: {status: 'done', payload} | 'gone' (no socket, the connection
// ended, or the window is gone) | 'timeout' | 'dropped' (the receiver found
// the request damaged).
const net = require('net');
const fs = require('fs');
const { workerData } = require('worker_threads');
const wire = require('./wscript_wire.js');

const { port, flag: flagBuffer, desktop, bound } = workerData;
const flag = new Int32Array(flagBuffer);

// Socket paths longer than an address holds go through the folder's
// descriptor.
let folderFd = -1;
function socketPath(pid) {
  const name = `p${pid}.sock`;
  const full = `${desktop}/${name}`;
  if (Buffer.byteLength(full) < 108) return full;
  if (folderFd < 0) folderFd = fs.openSync(desktop, 'r');
  return `/proc/self/fd/${folderFd}/${name}`;
}

let nextSeq = 1;

class Connection {
  constructor(pid) {
    this.pid = pid;
    this.pending = new Map();  // seq -> finish(outcome)
    this.chunks = [];
    this.length = 0;
    this.need = 4;
    this.dead = false;
    this.socket = net.createConnection({ path: socketPath(pid) });
    this.socket.setNoDelay?.(true);
    this.socket.on('data', (chunk) => this.take(chunk));
    this.socket.on('error', () => this.end());
    this.socket.on('close', () => this.end());
  }

  end() {
    if (this.dead) return;
    this.dead = true;
    if (connections.get(this.pid) === this) connections.delete(this.pid);
    this.socket.destroy();
    for (const finish of this.pending.values()) finish({ status: 'gone' });
    this.pending.clear();
  }

  take(chunk) {
    this.chunks.push(chunk);
    this.length += chunk.length;
    while (!this.dead && this.length >= this.need) {
      const buf = this.chunks.length === 1 ? this.chunks[0] : Buffer.concat(this.chunks, this.length);
      const f = wire.readFrame(buf);
      if (f.broken) {
        this.end();
        return;
      }
      if (f.need) {
        this.chunks = [buf];
        this.need = f.need;
        continue;
      }
      const rest = buf.subarray(f.size);
      this.chunks = rest.length ? [rest] : [];
      this.length = rest.length;
      this.need = 4;
      this.handle(f);
    }
  }

  handle(f) {
    switch (f.type) {
      case wire.Frame.kCallReply: {
        const finish = this.pending.get(Number(f.seq));
        if (!finish) return;  // a call that gave up
        if (f.damaged) finish({ status: 'dropped' });
        else if (f.status === wire.Status.kDone) finish({ status: 'done', payload: f.payload });
        else if (f.status === wire.Status.kDropped) finish({ status: 'dropped' });
        else finish({ status: 'gone' });
        return;
      }
      // This process has no windows: what is sent to it finds none.
      case wire.Frame.kSend:
        if (!f.damaged && !(f.flags & wire.kNoReply)) this.socket.write(wire.replyFrame(f.seq, wire.Status.kNoWindow));
        return;
      case wire.Frame.kCall:
        if (!f.damaged) this.socket.write(wire.callReplyFrame(f.seq, wire.Status.kNoWindow));
        return;
      default:
        return;
    }
  }

  call(hwnd, op, payload) {
    return new Promise((resolve) => {
      const seq = nextSeq++;
      let timer = null;
      const finish = (outcome) => {
        if (!this.pending.delete(seq)) return;
        clearTimeout(timer);
        resolve(outcome);
      };
      this.pending.set(seq, finish);
      timer = setTimeout(() => finish({ status: 'timeout' }), bound);
      this.socket.write(wire.callFrame(seq, hwnd, op, payload));
    });
  }
}

const connections = new Map();  // by process id

function call(m) {
  if (m.payload.length > wire.kMaxCopyData) return Promise.resolve({ status: 'toolarge' });
  let c = connections.get(m.pid);
  if (!c) {
    try {
      c = new Connection(m.pid);
    } catch (e) {
      return Promise.resolve({ status: 'gone' });
    }
    connections.set(m.pid, c);
  }
  return c.call(m.hwnd, m.op, Buffer.from(m.payload.buffer, m.payload.byteOffset, m.payload.length));
}

function answer(id, outcome) {
  outcome.id = id;
  port.postMessage(outcome);
  Atomics.store(flag, 0, 1);
  Atomics.notify(flag, 0);
}

port.on('message', (m) => {
  if (m.batch) {
    // Every call sent at once; the answer comes when all are answered or
    // have given up.
    Promise.all(m.batch.map(call)).then((outcomes) => answer(m.id, { status: 'done', outcomes }));
    return;
  }
  call(m).then((outcome) => answer(m.id, outcome));
});
