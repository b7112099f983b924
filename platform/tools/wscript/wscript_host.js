'use strict';
// The script host's runtime: runs one JScript file with the host's objects
// (WScript, ActiveXObject, Enumerator) and reaches the automation servers of
// the desktop through the COM wire.
//
//   node wscript_host.js ACP LINUX-PATH-HEX FULL-NAME [argument ...]
//
// ACP is the code page a script file without a byte-order mark is read in,
// LINUX-PATH-HEX the bytes of the script's Linux path in hex, FULL-NAME the
// script's Windows path. The environment names the desktop
// folder (TWPLATFORM_DESKTOP), the registry file (TWPLATFORM_REGISTRY) and
// the bound of one call in milliseconds (TWPLATFORM_CALL_BOUND_MS). Exit
// code: WScript.Quit's, 0 at the script's end, 1 after an uncaught error
// (its message on stderr). Every object the script got is released first.
//
// Calls are synchronous: a worker thread owns the sockets, and the script's
// thread waits on a shared flag until the worker posts the answer.
const fs = require('fs');
const path = require('path');
const vm = require('vm');
const util = require('util');
const { Worker, MessageChannel, receiveMessageOnPort } = require('worker_threads');
const wire = require('./wscript_wire.js');

const [acpText, scriptFileHex, fullName, ...scriptArgs] = process.argv.slice(2);
const scriptFile = Buffer.from(scriptFileHex, 'hex');
const desktop = process.env.TWPLATFORM_DESKTOP || '';
const registryFile = process.env.TWPLATFORM_REGISTRY || '';
const bound = Math.max(1, parseInt(process.env.TWPLATFORM_CALL_BOUND_MS, 10) || 5000);

const HR = {
  E_FAIL: 0x80004005,
  E_OUTOFMEMORY: 0x8007000E,
  E_INVALIDARG: 0x80070057,
  DISP_E_MEMBERNOTFOUND: 0x80020003,
  DISP_E_PARAMNOTFOUND: 0x80020004,
  DISP_E_TYPEMISMATCH: 0x80020005,
  DISP_E_UNKNOWNNAME: 0x80020006,
  DISP_E_EXCEPTION: 0x80020009,
  DISP_E_BADINDEX: 0x8002000B,
  DISP_E_BADPARAMCOUNT: 0x8002000E,
  DISP_E_PARAMNOTOPTIONAL: 0x8002000F,
  REGDB_E_CLASSNOTREG: 0x80040154,
  CO_E_CLASSSTRING: 0x800401F3,
  CO_E_SERVER_EXEC_FAILURE: 0x80080005,
  RPC_E_SERVERFAULT: 0x80010105,
  RPC_E_DISCONNECTED: 0x80010108,
  RPC_E_TIMEOUT: 0x8001011F,
};
const kMessages = new Map([
  [HR.E_FAIL, 'Unspecified error'],
  [HR.E_OUTOFMEMORY, 'Out of memory'],
  [HR.E_INVALIDARG, 'Invalid argument'],
  [HR.DISP_E_MEMBERNOTFOUND, 'Member not found'],
  [HR.DISP_E_TYPEMISMATCH, 'Type mismatch'],
  [HR.DISP_E_UNKNOWNNAME, 'Unknown name'],
  [HR.DISP_E_BADINDEX, 'Invalid index'],
  [HR.DISP_E_BADPARAMCOUNT, 'Invalid number of parameters'],
  [HR.DISP_E_PARAMNOTOPTIONAL, 'Parameter not optional'],
  [HR.REGDB_E_CLASSNOTREG, 'Class not registered'],
  [HR.CO_E_CLASSSTRING, 'Invalid class string'],
  [HR.CO_E_SERVER_EXEC_FAILURE, 'Server execution failed'],
  [HR.RPC_E_SERVERFAULT, 'The server threw an exception'],
  [HR.RPC_E_DISCONNECTED, 'The object invoked has disconnected from its clients'],
  [HR.RPC_E_TIMEOUT, 'The call did not complete in time'],
]);
const kDispatchMethod = 1, kDispatchGet = 2, kDispatchPut = 4;
const kDispidValue = 0, kDispidPut = -3;

const hex = (hr) => '0x' + (hr >>> 0).toString(16).toUpperCase().padStart(8, '0');
const failed = (hr) => (hr >>> 0) >= 0x80000000;

// An error as a script sees it: number (a signed HRESULT), description, source.
function comError(hr, description, source) {
  const text = description || kMessages.get(hr >>> 0) || `Error ${hex(hr)}`;
  const e = new Error(text);
  e.number = hr | 0;
  e.description = text;
  if (source) e.source = source;
  return e;
}

// --- output -------------------------------------------------------------------------------

const pause = new Int32Array(new SharedArrayBuffer(4));

function writeAll(fd, text) {
  const bytes = Buffer.from(text, 'utf8');
  let at = 0;
  while (at < bytes.length) {
    try {
      at += fs.writeSync(fd, bytes, at, bytes.length - at);
    } catch (e) {
      if (e.code !== 'EAGAIN') return;  // the reader is gone: nothing more to do
      Atomics.wait(pause, 0, 0, 1);
    }
  }
}

// --- processes of the desktop -------------------------------------------------------------

// The state letter and start time (clock ticks after boot) of a process, or null.
function statOf(pid) {
  let text;
  try {
    text = fs.readFileSync(`/proc/${pid}/stat`, 'latin1');
  } catch (e) {
    return null;
  }
  const fields = text.slice(text.lastIndexOf(')') + 2).split(' ');
  if (fields.length < 20) return null;
  return { state: fields[0], start: BigInt(fields[19]) };
}

const self = { pid: process.pid, start: (statOf(process.pid) || { start: 0n }).start };

function alive(pid, start) {
  const s = statOf(pid);
  return s !== null && s.start === start && !'ZXx'.includes(s.state);
}

function liveServers() {
  if (!desktop) return [];
  let bytes;
  try {
    bytes = fs.readFileSync(path.join(desktop, 'com.servers'));
  } catch (e) {
    return [];
  }
  const entries = wire.decodeServers(bytes);
  return entries ? entries.filter((e) => alive(e.pid, e.start)) : [];
}

// --- calls through the socket thread ------------------------------------------------------

let channel = null;

function openChannel() {
  if (channel) return channel;
  const flag = new Int32Array(new SharedArrayBuffer(4));
  const { port1, port2 } = new MessageChannel();
  const worker = new Worker(path.join(__dirname, 'wscript_worker.js'), {
    workerData: { port: port2, flag: flag.buffer, desktop, bound },
    transferList: [port2],
  });
  worker.unref();
  port1.unref();
  channel = { flag, port: port1, worker, nextId: 1 };
  return channel;
}

// Hands the message to the socket thread and waits for its answer at most
// limit milliseconds (the thread bounds each call itself).
function exchange(message, limit) {
  const c = openChannel();
  const id = c.nextId++;
  message.id = id;
  Atomics.store(c.flag, 0, 0);
  c.port.postMessage(message);
  const deadline = Date.now() + limit;
  for (;;) {
    for (let got = receiveMessageOnPort(c.port); got; got = receiveMessageOnPort(c.port))
      if (got.message.id === id) return got.message;  // an answer that came too late goes
    const left = deadline - Date.now();
    if (left <= 0) return { status: 'timeout' };
    Atomics.wait(c.flag, 0, 0, left);
    Atomics.store(c.flag, 0, 0);
  }
}

// The worker's own start counts against no call: its bound starts when it
// takes the call.
const kMargin = 5000;

function callServer(server, op, payload) {
  const outcome = exchange({ pid: server.pid, hwnd: server.window, op, payload }, bound + kMargin);
  // Bytes come across the thread as a plain Uint8Array.
  if (outcome.payload) outcome.payload = Buffer.from(outcome.payload.buffer, outcome.payload.byteOffset, outcome.payload.length);
  return outcome;
}

function callFailure(outcome) {
  switch (outcome.status) {
    case 'timeout': return HR.RPC_E_TIMEOUT;
    case 'gone': return HR.RPC_E_DISCONNECTED;
    case 'toolarge': return HR.E_OUTOFMEMORY;
    default: return HR.RPC_E_SERVERFAULT;
  }
}

// --- remote objects -----------------------------------------------------------------------

class Remote {
  constructor(server, id) {
    this.server = server;  // {pid, start, window}
    this.id = id;
    this.ids = new Map();    // name -> DISPID
    this.kinds = new Map();  // DISPID -> 'method' | 'indexed' (a property that takes arguments)
    this.functions = new Map();
    this.released = false;
  }
}
const held = [];              // every object the script got, released at the end
const remotes = new WeakMap();  // proxy -> Remote

function sameServer(a, b) {
  return a.pid === b.pid && a.start === b.start && a.window === b.window;
}

function dispidOf(remote, name) {
  const known = remote.ids.get(name);
  if (known !== undefined) return known;
  if (name.length > wire.kMaxText) throw comError(HR.E_INVALIDARG);
  const outcome = callServer(remote.server, wire.Op.kNames, wire.encodeNames(self, remote.id, [name]));
  if (outcome.status !== 'done') throw comError(callFailure(outcome));
  const reply = wire.decodeNamed(outcome.payload);
  if (!reply || reply.ids.length !== 1) throw comError(HR.RPC_E_SERVERFAULT);
  if (failed(reply.hresult)) {
    const hr = reply.hresult >>> 0;
    throw comError(hr, `${kMessages.get(hr) || 'Error ' + hex(hr)}: "${name}"`);
  }
  remote.ids.set(name, reply.ids[0]);
  return reply.ids[0];
}

// A script value as the wire carries it; throws for what it cannot carry.
function toWire(value, server) {
  if (value instanceof String || value instanceof Number || value instanceof Boolean) value = value.valueOf();
  switch (typeof value) {
    case 'undefined': return { kind: wire.Kind.kError, number: HR.DISP_E_PARAMNOTFOUND };
    case 'boolean': return { kind: wire.Kind.kBool, number: value ? 1 : 0 };
    case 'number':
      if (Number.isInteger(value) && value >= -0x80000000 && value <= 0x7FFFFFFF)
        return { kind: wire.Kind.kI4, number: value >>> 0 };
      return { kind: wire.Kind.kDouble, number: value };
    case 'bigint':
      return toWire(Number(value), server);
    case 'string':
      if (value.length > wire.kMaxText) throw comError(HR.E_OUTOFMEMORY);
      return { kind: wire.Kind.kText, text: value };
    default:
      break;
  }
  if (value === null) return { kind: wire.Kind.kEmpty };
  const remote = remotes.get(value);
  // Only the server's own objects go back to it; an object of the script
  // would need calls the other way.
  if (remote && !remote.released && sameServer(remote.server, server))
    return { kind: wire.Kind.kDispatch, number: remote.id };
  throw comError(HR.DISP_E_TYPEMISMATCH);
}

function fromWire(v, server) {
  switch (v.kind) {
    case wire.Kind.kNull: return null;
    case wire.Kind.kI4: return v.number | 0;
    case wire.Kind.kBool: return v.number !== 0;
    case wire.Kind.kText: return v.text;
    case wire.Kind.kDouble: return v.number;
    case wire.Kind.kError: return v.number === HR.DISP_E_PARAMNOTFOUND ? undefined : v.number | 0;
    case wire.Kind.kDispatch: {
      if (v.number === 0) return null;
      const remote = new Remote(server, v.number);
      held.push(remote);
      return proxyOf(remote);
    }
    default: return undefined;
  }
}

// Invokes the member with args (left to right); {hresult, reply}.
function invoke(remote, member, flags, args, named = []) {
  if (remote.released) return { hresult: HR.RPC_E_DISCONNECTED };
  if (args.length > wire.kMaxItems) return { hresult: HR.DISP_E_BADPARAMCOUNT };
  const values = [];
  for (let i = args.length - 1; i >= 0; --i) values.push(toWire(args[i], remote.server));
  const payload = wire.encodeInvoke(self, remote.id, member, flags, values, named);
  const outcome = callServer(remote.server, wire.Op.kInvoke, payload);
  if (outcome.status !== 'done') return { hresult: callFailure(outcome) };
  const reply = wire.decodeInvoked(outcome.payload);
  if (!reply) return { hresult: HR.RPC_E_SERVERFAULT };
  return { hresult: reply.hresult, reply };
}

// Throws the error of a failed call.
function check(result, name) {
  const hr = result.hresult >>> 0;
  if (hr === HR.DISP_E_EXCEPTION && result.reply)
    throw comError(result.reply.scode || HR.E_FAIL, result.reply.description, result.reply.source);
  const text = kMessages.get(hr) || `Error ${hex(hr)}`;
  throw comError(hr, name ? `${text}: "${name}"` : text);
}

function callMember(remote, member, flags, args, name) {
  const result = invoke(remote, member, flags, args);
  const hr = result.hresult >>> 0;
  if (!failed(hr)) return fromWire(result.reply.result, remote.server);
  return check(result, name);
}

// The function a member that takes a call stands for.
function memberFunction(remote, name, dispid, flags) {
  let f = remote.functions.get(dispid);
  if (!f) {
    f = (...args) => callMember(remote, dispid, flags, args, name);
    remote.functions.set(dispid, f);
  }
  return f;
}

function readMember(remote, name) {
  const dispid = dispidOf(remote, name);
  const kind = remote.kinds.get(dispid);
  if (kind === 'method') return memberFunction(remote, name, dispid, kDispatchMethod);
  if (kind === 'indexed') return memberFunction(remote, name, dispid, kDispatchMethod | kDispatchGet);
  // A read is a property get; a member that answers it as no property (a
  // method) or as one that needs arguments becomes a function to call.
  const result = invoke(remote, dispid, kDispatchGet, []);
  const hr = result.hresult >>> 0;
  if (hr === HR.DISP_E_MEMBERNOTFOUND) {
    remote.kinds.set(dispid, 'method');
    return memberFunction(remote, name, dispid, kDispatchMethod);
  }
  if (hr === HR.DISP_E_BADPARAMCOUNT || hr === HR.DISP_E_PARAMNOTOPTIONAL) {
    remote.kinds.set(dispid, 'indexed');
    return memberFunction(remote, name, dispid, kDispatchMethod | kDispatchGet);
  }
  if (!failed(hr)) return fromWire(result.reply.result, remote.server);
  return check(result, name);
}

function writeMember(remote, name, value) {
  const dispid = dispidOf(remote, name);
  const result = invoke(remote, dispid, kDispatchPut, [value], [kDispidPut]);
  if (failed(result.hresult)) check(result, name);
}

function describe(remote) {
  return `[object ActiveXObject #${remote.id}]`;
}

function proxyOf(remote) {
  const target = () => {};
  const proxy = new Proxy(target, {
    get(t, key) {
      if (typeof key === 'symbol') {
        if (key === Symbol.toPrimitive) {
          return () => {
            const result = invoke(remote, kDispidValue, kDispatchGet, []);
            return failed(result.hresult) ? describe(remote) : fromWire(result.reply.result, remote.server);
          };
        }
        if (key === util.inspect.custom) return () => describe(remote);
        if (key === Symbol.toStringTag) return 'ActiveXObject';
        return undefined;
      }
      if (key === 'then') return undefined;  // no promise
      return readMember(remote, key);
    },
    set(t, key, value) {
      if (typeof key === 'symbol') return false;
      writeMember(remote, key, value);
      return true;
    },
    has(t, key) {
      if (typeof key === 'symbol') return false;
      try {
        dispidOf(remote, key);
        return true;
      } catch (e) {
        return false;
      }
    },
    // obj(args): the object's value member (a collection's item).
    apply(t, self_, args) {
      return callMember(remote, kDispidValue, kDispatchMethod | kDispatchGet, args, '');
    },
    deleteProperty() {
      return false;
    },
  });
  remotes.set(proxy, remote);
  return proxy;
}

// --- creating objects ---------------------------------------------------------------------

function clsidFromProgId(progid) {
  if (progid.length === 0 || progid.length > 255 || /[^\x20-\x7F]|\\/.test(progid))
    throw comError(HR.CO_E_CLASSSTRING, `Invalid class string: "${progid}"`);
  let text = '';
  try {
    if (registryFile) text = fs.readFileSync(registryFile, 'latin1');
  } catch (e) {
    text = '';
  }
  const value = wire.classesDefault(text, progid + '\\CLSID');
  const fromRegistry = value === null ? null : wire.clsidFromString(value);
  if (fromRegistry) return fromRegistry;
  // A running server of another process answers for the ProgID its own
  // registry gives.
  const lower = progid.toLowerCase();
  for (const e of liveServers()) if (e.progid.toLowerCase() === lower) return e.clsid;
  throw comError(HR.CO_E_CLASSSTRING, `Invalid class string: "${progid}"`);
}

function createObject(progid) {
  progid = String(progid);
  const clsid = clsidFromProgId(progid);
  for (const e of liveServers()) {
    if (!e.clsid.equals(clsid) || (e.pid === self.pid && e.start === self.start)) continue;
    const server = { pid: e.pid, start: e.start, window: e.window };
    const outcome = callServer(server, wire.Op.kCreate, wire.encodeCreate(self, clsid));
    const reply = outcome.status === 'done' ? wire.decodeCreated(outcome.payload) : null;
    if (!reply) throw comError(HR.CO_E_SERVER_EXEC_FAILURE, `Cannot create "${progid}": server execution failed`);
    if (failed(reply.hresult)) throw comError(reply.hresult, `Cannot create "${progid}": ${kMessages.get(reply.hresult >>> 0) || 'Error ' + hex(reply.hresult)}`);
    const remote = new Remote(server, reply.object);
    held.push(remote);
    return proxyOf(remote);
  }
  throw comError(HR.REGDB_E_CLASSNOTREG, `Cannot create "${progid}": no server of the class is running`);
}

// Lets go of every object the script got, all at once, within one bound.
function releaseAll() {
  const batch = [];
  for (const r of held) {
    if (r.released) continue;
    r.released = true;
    batch.push({ pid: r.server.pid, hwnd: r.server.window, op: wire.Op.kRelease, payload: wire.encodeRelease(self, r.id) });
  }
  held.length = 0;
  if (batch.length) exchange({ batch }, bound + kMargin);
}

// --- the host's objects -------------------------------------------------------------------

// A collection of texts: called or Item(i) by index; Count(), length.
function listOf(items) {
  const item = (i) => {
    const n = Number(i);
    if (!Number.isInteger(n) || n < 0 || n >= items.length) throw comError(HR.DISP_E_BADINDEX, 'Subscript out of range');
    return items[n];
  };
  const list = (i) => item(i);
  list.Item = item;
  list.Count = () => items.length;
  Object.defineProperty(list, 'length', { value: items.length });
  list[Symbol.iterator] = () => items[Symbol.iterator]();
  return list;
}

// "/name:value" and "/name" are named (names without regard to case; a
// later one wins), everything else unnamed.
function splitArguments(all) {
  const named = new Map();
  const unnamed = [];
  for (const a of all) {
    const m = /^\/([^:]+)(?::([\s\S]*))?$/.exec(a);
    if (m) named.set(m[1].toLowerCase(), { name: m[1], value: m[2] });
    else unnamed.push(a);
  }
  const lookup = (name) => {
    const e = named.get(String(name).toLowerCase());
    return e ? e.value : undefined;
  };
  const namedList = (name) => lookup(name);
  namedList.Item = lookup;
  namedList.Exists = (name) => named.has(String(name).toLowerCase());
  namedList.Count = () => named.size;
  Object.defineProperty(namedList, 'length', { value: named.size });
  namedList[Symbol.iterator] = () => [...named.values()].map((e) => e.name)[Symbol.iterator]();
  const args = listOf(all);
  args.Named = namedList;
  args.Unnamed = listOf(unnamed);
  return args;
}

function text(v) {
  if (v === undefined) return '';
  return String(v);
}

let ending = false;
function end(code) {
  if (ending) return;
  ending = true;
  try {
    releaseAll();
  } finally {
    process.exit(code);
  }
}

function outputStream(fd) {
  return {
    Write: (s) => writeAll(fd, text(s)),
    WriteLine: (s) => writeAll(fd, text(s) + '\n'),
  };
}

const WScript = {
  Echo: (...args) => writeAll(1, args.map(text).join(' ') + '\n'),
  Arguments: splitArguments(scriptArgs),
  Quit: (code) => end(Number.isFinite(Number(code)) ? Number(code) | 0 : 0),
  Sleep: (ms) => {
    const n = Number(ms);
    if (n > 0) Atomics.wait(pause, 0, 0, n);
  },
  ScriptFullName: fullName,
  ScriptName: fullName.slice(Math.max(fullName.lastIndexOf('\\'), fullName.lastIndexOf('/')) + 1),
  CreateObject: (progid) => createObject(progid),
  StdOut: outputStream(1),
  StdErr: outputStream(2),
};

function ActiveXObject(progid) {
  return createObject(progid);
}

// Walks a collection with Count and Item (the host's lists, or a server's).
class Enumerator {
  constructor(collection) {
    this.collection = collection;
    this.at = 0;
  }
  count() {
    const c = this.collection.Count;
    return typeof c === 'function' ? c() : c;
  }
  atEnd() {
    return this.at >= this.count();
  }
  moveNext() {
    ++this.at;
  }
  moveFirst() {
    this.at = 0;
  }
  item() {
    return this.atEnd() ? undefined : this.collection.Item(this.at);
  }
}

// --- running the script -------------------------------------------------------------------

function decodeScript(bytes) {
  if (bytes.length >= 2 && bytes[0] === 0xFF && bytes[1] === 0xFE) return bytes.toString('utf16le', 2);
  if (bytes.length >= 2 && bytes[0] === 0xFE && bytes[1] === 0xFF) {
    const swapped = Buffer.from(bytes.subarray(2));
    swapped.swap16();
    return swapped.toString('utf16le');
  }
  if (bytes.length >= 3 && bytes[0] === 0xEF && bytes[1] === 0xBB && bytes[2] === 0xBF) return bytes.toString('utf8', 3);
  const acp = parseInt(acpText, 10);
  const label = acp === 932 ? 'shift_jis' : `windows-${acp}`;
  try {
    return new TextDecoder(label).decode(bytes);
  } catch (e) {
    return bytes.toString('latin1');
  }
}

function report(e) {
  let where = '';
  const stack = e && typeof e === 'object' && typeof e.stack === 'string' ? e.stack : '';
  const escaped = fullName.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
  const m = new RegExp(escaped + ':(\\d+)').exec(stack);
  if (m) where = `, line ${m[1]}`;
  let message;
  if (e instanceof Error || (e && typeof e === 'object' && 'message' in e)) {
    message = `${e.name && e.name !== 'Error' ? e.name + ': ' : ''}${e.message}`;
    if (typeof e.number === 'number') message += ` (${hex(e.number)})`;
  } else {
    message = `uncaught exception: ${util.inspect(e)}`;
  }
  writeAll(2, `wscript: ${fullName}${where}: ${message}\n`);
}

function run() {
  let source;
  try {
    source = decodeScript(fs.readFileSync(scriptFile));
  } catch (e) {
    writeAll(2, `wscript: cannot read the script file "${fullName}": ${e.message}\n`);
    end(1);
    return;
  }
  Object.assign(globalThis, { WScript, ActiveXObject, Enumerator });
  process.on('uncaughtException', (e) => {
    report(e);
    end(1);
  });
  try {
    vm.runInThisContext(source, { filename: fullName });
  } catch (e) {
    report(e);
    end(1);
    return;
  }
  end(0);
}

run();
