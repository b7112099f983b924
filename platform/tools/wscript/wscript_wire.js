'use strict';
// The bytes the host exchanges with the programs of the desktop: the frames
// of the per-process sockets, the COM messages they carry to a local
// server, the desktop's table of running servers ("com.servers") and the
// registry file's key lines. All numbers are little-endian.

const kMaxCopyData = 16 * 1024 * 1024;
const kMaxBody = kMaxCopyData + 256;
const kMaxText = 16 * 1024 * 1024;  // UTF-16 units of one text
const kMaxItems = 256;

// Frame types and call statuses of the desktop's sockets.
const Frame = { kSend: 1, kPost: 2, kReply: 5, kControl: 6, kControlReply: 7, kCall: 8, kCallReply: 9 };
const Status = { kDone: 0, kNoWindow: 1, kHung: 2, kDropped: 3 };
const kNoReply = 1;  // a send nobody waits for

// The COM family's operations and message tags.
const Op = { kCreate: 0x0C0A0001, kNames: 0x0C0A0002, kInvoke: 0x0C0A0003, kRelease: 0x0C0A0004 };
const Tag = { kCreate: 1, kCreated: 2, kNames: 3, kNamed: 4, kInvoke: 5, kInvoked: 6, kRelease: 7, kHresult: 8 };
const Kind = { kEmpty: 0, kNull: 1, kI4: 2, kBool: 3, kText: 4, kDispatch: 5, kError: 6, kDouble: 7 };

class Writer {
  constructor(size = 64) {
    this.buf = Buffer.allocUnsafe(size);
    this.n = 0;
  }
  room(k) {
    if (this.n + k <= this.buf.length) return;
    const grown = Buffer.allocUnsafe(Math.max(this.buf.length * 2, this.n + k));
    this.buf.copy(grown, 0, 0, this.n);
    this.buf = grown;
  }
  u8(v) {
    this.room(1);
    this.buf[this.n++] = v & 0xFF;
  }
  u32(v) {
    this.room(4);
    this.buf.writeUInt32LE(v >>> 0, this.n);
    this.n += 4;
  }
  u64(v) {  // a BigInt or a safe integer
    this.room(8);
    this.buf.writeBigUInt64LE(BigInt.asUintN(64, BigInt(v)), this.n);
    this.n += 8;
  }
  bytes(b) {
    this.room(b.length);
    b.copy ? b.copy(this.buf, this.n) : this.buf.set(b, this.n);
    this.n += b.length;
  }
  // A text: its length in bytes, then its UTF-16 units.
  text(s) {
    const bytes = s.length * 2;
    this.u32(bytes);
    this.room(bytes);
    this.buf.write(s, this.n, bytes, 'utf16le');
    this.n += bytes;
  }
  // A 32-bit length, then the bytes.
  str(b) {
    this.u32(b.length);
    this.bytes(b);
  }
  done() {
    return this.buf.subarray(0, this.n);
  }
}

// Reads checked fields: a short or oversized field fails the reader, and
// every later read gives 0.
class Reader {
  constructor(buf) {
    this.buf = buf;
    this.at = 0;
    this.ok = true;
  }
  need(k) {
    if (!this.ok || this.buf.length - this.at < k) {
      this.ok = false;
      return false;
    }
    return true;
  }
  u8() {
    if (!this.need(1)) return 0;
    return this.buf[this.at++];
  }
  u32() {
    if (!this.need(4)) return 0;
    const v = this.buf.readUInt32LE(this.at);
    this.at += 4;
    return v;
  }
  u64() {
    if (!this.need(8)) return 0n;
    const v = this.buf.readBigUInt64LE(this.at);
    this.at += 8;
    return v;
  }
  text() {
    const bytes = this.u32();
    if (!this.ok || bytes % 2 !== 0 || bytes / 2 > kMaxText || bytes > this.buf.length - this.at) {
      this.ok = false;
      return '';
    }
    const s = this.buf.toString('utf16le', this.at, this.at + bytes);
    this.at += bytes;
    return s;
  }
  str(max) {
    const n = this.u32();
    if (!this.ok || n > max || n > this.buf.length - this.at) {
      this.ok = false;
      return Buffer.alloc(0);
    }
    const b = this.buf.subarray(this.at, this.at + n);
    this.at += n;
    return b;
  }
  count() {
    const n = this.u32();
    if (n > kMaxItems) this.ok = false;
    return this.ok ? n : 0;
  }
  finished() {
    return this.ok && this.at === this.buf.length;
  }
}

// --- frames -----------------------------------------------------------------------------

function frame(build) {
  const w = new Writer(64);
  w.u32(0);  // the body's length, filled in below
  build(w);
  const out = w.done();
  out.writeUInt32LE(out.length - 4, 0);
  return out;
}

function callFrame(seq, hwnd, op, payload) {
  return frame((w) => {
    w.u8(Frame.kCall);
    w.u64(seq);
    w.u32(hwnd);
    w.u32(op);
    w.str(payload);
  });
}
function replyFrame(seq, status) {
  return frame((w) => {
    w.u8(Frame.kReply);
    w.u64(seq);
    w.u32(status);
    w.u64(0);
  });
}
function callReplyFrame(seq, status) {
  return frame((w) => {
    w.u8(Frame.kCallReply);
    w.u64(seq);
    w.u32(status);
    w.u32(0);
  });
}

// The first frame of buf: {need} when no whole frame is there yet (need:
// the bytes it takes), {broken} when the length is impossible, else
// {size, type, ...fields} where fields are those the host acts on
// (damaged: the body does not add up).
function readFrame(buf) {
  if (buf.length < 4) return { need: 4 };
  const body = buf.readUInt32LE(0);
  if (body < 1 || body > kMaxBody) return { broken: true };
  if (buf.length - 4 < body) return { need: 4 + body };
  const r = new Reader(buf.subarray(4, 4 + body));
  const f = { size: 4 + body, type: r.u8() };
  switch (f.type) {
    case Frame.kCallReply:
      f.seq = r.u64();
      f.status = r.u32();
      f.payload = r.str(kMaxCopyData);
      f.damaged = !r.finished() || f.status > Status.kDropped;
      break;
    case Frame.kReply:
      f.seq = r.u64();
      break;
    case Frame.kSend:
      f.seq = r.u64();
      r.u32();  // hwnd
      r.u32();  // message
      r.u64();  // wParam
      r.u64();  // lParam
      f.flags = r.u32();
      f.damaged = !r.ok;
      break;
    case Frame.kCall:
    case Frame.kControl:
      f.seq = r.u64();
      f.damaged = !r.ok;
      break;
    default:
      break;
  }
  return f;
}

// --- COM messages ------------------------------------------------------------------------

function putClient(w, client) {
  w.u32(client.pid);
  w.u64(client.start);
}

function putValue(w, v) {
  w.u8(v.kind);
  switch (v.kind) {
    case Kind.kI4:
    case Kind.kDispatch:
    case Kind.kError: w.u32(v.number); break;
    case Kind.kBool: w.u8(v.number ? 1 : 0); break;
    case Kind.kText: w.text(v.text); break;
    case Kind.kDouble: {
      w.room(8);
      w.buf.writeDoubleLE(v.number, w.n);
      w.n += 8;
      break;
    }
    default: break;
  }
}

function getValue(r) {
  const v = { kind: r.u8(), number: 0, text: '' };
  switch (v.kind) {
    case Kind.kEmpty:
    case Kind.kNull: break;
    case Kind.kI4:
    case Kind.kDispatch:
    case Kind.kError: v.number = r.u32(); break;
    case Kind.kBool:
      v.number = r.u8();
      if (v.number > 1) r.ok = false;
      break;
    case Kind.kText: v.text = r.text(); break;
    case Kind.kDouble:
      if (r.need(8)) {
        v.number = r.buf.readDoubleLE(r.at);
        r.at += 8;
      }
      break;
    default: r.ok = false;
  }
  return v;
}

function encodeCreate(client, clsid) {
  const w = new Writer(32);
  w.u8(Tag.kCreate);
  putClient(w, client);
  w.bytes(clsid);
  return w.done();
}

function encodeNames(client, object, names) {
  const w = new Writer(64);
  w.u8(Tag.kNames);
  putClient(w, client);
  w.u32(object);
  w.u32(names.length);
  for (const n of names) w.text(n);
  return w.done();
}

// args: in the wire's order (the last argument first); named: DISPIDs.
function encodeInvoke(client, object, member, flags, args, named) {
  const w = new Writer(64);
  w.u8(Tag.kInvoke);
  putClient(w, client);
  w.u32(object);
  w.u32(member);
  w.u32(flags);
  w.u32(args.length);
  for (const a of args) putValue(w, a);
  w.u32(named.length);
  for (const id of named) w.u32(id);
  return w.done();
}

function encodeRelease(client, object) {
  const w = new Writer(24);
  w.u8(Tag.kRelease);
  putClient(w, client);
  w.u32(object);
  return w.done();
}

// The answers; null when the bytes are not a whole answer of the kind.
function decodeCreated(buf) {
  const r = new Reader(buf);
  if (r.u8() !== Tag.kCreated) return null;
  const m = { hresult: r.u32(), object: r.u32() };
  return r.finished() ? m : null;
}

function decodeNamed(buf) {
  const r = new Reader(buf);
  if (r.u8() !== Tag.kNamed) return null;
  const m = { hresult: r.u32(), ids: [] };
  const n = r.count();
  for (let i = 0; i < n; ++i) m.ids.push(r.u32() | 0);
  return r.finished() ? m : null;
}

function decodeInvoked(buf) {
  const r = new Reader(buf);
  if (r.u8() !== Tag.kInvoked) return null;
  const m = { hresult: r.u32() };
  m.result = getValue(r);
  m.argErr = r.u32();
  m.scode = r.u32();
  m.source = r.text();
  m.description = r.text();
  return r.finished() ? m : null;
}

function decodeReleased(buf) {
  const r = new Reader(buf);
  if (r.u8() !== Tag.kHresult) return null;
  const hr = r.u32();
  return r.finished() ? hr : null;
}

// --- the desktop's table of running servers ------------------------------------------------

const kServersMagic = 0x32534F43;

// Entries {pid, start (BigInt), window, cookie, clsid (16 bytes), progid};
// null when the bytes are no table ("" is an empty one).
function decodeServers(buf) {
  if (buf.length === 0) return [];
  const r = new Reader(buf);
  if (r.u32() !== kServersMagic) return null;
  const count = r.u32();
  if (!r.ok || count > 65536) return null;
  const entries = [];
  for (let i = 0; i < count; ++i) {
    const e = { pid: r.u32(), start: r.u64(), window: r.u32(), cookie: r.u32() };
    if (!r.need(16)) return null;
    e.clsid = Buffer.from(r.buf.subarray(r.at, r.at + 16));
    r.at += 16;
    const length = r.u32();
    if (!r.ok || length > 255 || !r.need(length)) return null;
    e.progid = r.buf.toString('latin1', r.at, r.at + length);
    r.at += length;
    entries.push(e);
  }
  return r.finished() ? entries : null;
}

// --- CLSIDs --------------------------------------------------------------------------------

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" as the 16 bytes of a GUID in
// memory (Data1..3 little-endian); null when it is not one.
function clsidFromString(s) {
  if (!/^\{[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}\}$/.test(s)) return null;
  const hex = s.slice(1, -1).replace(/-/g, '');
  const b = Buffer.from(hex, 'hex');
  const out = Buffer.alloc(16);
  out.writeUInt32LE(b.readUInt32BE(0), 0);
  out.writeUInt16LE(b.readUInt16BE(4), 4);
  out.writeUInt16LE(b.readUInt16BE(6), 6);
  b.copy(out, 8, 8, 16);
  return out;
}

// --- the registry file ---------------------------------------------------------------------

function unescapeKeyName(s) {
  let out = '';
  for (let i = 0; i < s.length; ++i) {
    if (s[i] !== '%') {
      out += s[i];
      continue;
    }
    const code = parseInt(s.substr(i + 1, 2), 16);
    if (!/^[0-9A-Fa-f]{2}$/.test(s.substr(i + 1, 2))) return null;
    out += String.fromCharCode(code);
    i += 2;
  }
  return out;
}

// A quoted string of a value line ("\"", "\\", "\xHH"); null when damaged.
function unquote(s) {
  if (s[0] !== '"') return null;
  let out = '';
  for (let i = 1; i < s.length; ++i) {
    const c = s[i];
    if (c === '"') return i === s.length - 1 ? out : null;
    if (c !== '\\') {
      out += c;
      continue;
    }
    const next = s[++i];
    if (next === '"' || next === '\\') {
      out += next;
    } else if (next === 'x' && /^[0-9A-Fa-f]{2}$/.test(s.substr(i + 1, 2))) {
      out += String.fromCharCode(parseInt(s.substr(i + 1, 2), 16));
      i += 2;
    } else {
      return null;
    }
  }
  return null;
}

const lowerAscii = (s) => s.replace(/[A-Z]/g, (c) => String.fromCharCode(c.charCodeAt(0) + 32));

// The default string value of a key of the classes view (the user's
// classes first, then the machine's) in the registry file's text (read as
// latin1: one character a byte); null when there is none.
function classesDefault(text, keyPath) {
  const wanted = [
    lowerAscii('HKEY_CURRENT_USER\\Software\\Classes\\' + keyPath),
    lowerAscii('HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\' + keyPath),
  ];
  const found = [null, null];
  let current = -1;
  for (const raw of text.split('\n')) {
    const line = raw.endsWith('\r') ? raw.slice(0, -1) : raw;
    if (line.startsWith('[') && line.endsWith(']')) {
      const parts = line.slice(1, -1).split('\\').map(unescapeKeyName);
      current = parts.includes(null) ? -1 : wanted.indexOf(lowerAscii(parts.join('\\')));
      continue;
    }
    if (current < 0 || !line.startsWith('@=sz:')) continue;
    const value = unquote(line.slice(5));
    if (value !== null) found[current] = value;
  }
  return found[0] !== null ? found[0] : found[1];
}

module.exports = {
  kMaxCopyData, kMaxText, kMaxItems, Frame, Status, kNoReply, Op, Kind,
  callFrame, replyFrame, callReplyFrame, readFrame,
  encodeCreate, encodeNames, encodeInvoke, encodeRelease,
  decodeCreated, decodeNamed, decodeInvoked, decodeReleased,
  decodeServers, clsidFromString, classesDefault,
};
