'use strict';
// The script host's decoders on damaged bytes: every cut and every changed
// byte of sound messages, and bytes of a seeded generator, decode to a
// value or to "not a message" (null, a damaged or broken frame), never to
// an exception. Prints "ok" or the first input that threw.
//
//   node wire_check.js RUNTIME-FOLDER
const path = require('path');
const wire = require(path.resolve(process.argv[2], 'wscript_wire.js'));

const client = { pid: 42, start: 7n };
const named = Buffer.from([4, 0, 0, 0, 0, 1, 0, 0, 0, 5, 0, 0, 0]);
function invoked(value) {
  const head = Buffer.from([6, 9, 0, 2, 0x80]);
  const tail = Buffer.from([0, 0, 0, 0, 1, 2, 0, 0x80, 2, 0, 0, 0, 0x61, 0, 0, 0, 0, 0]);
  return Buffer.concat([head, value, tail]);
}
const servers = (() => {
  const b = Buffer.alloc(8 + 40 + 3);
  b.writeUInt32LE(0x32534F43, 0);
  b.writeUInt32LE(1, 4);
  b.writeUInt32LE(3, 8 + 36);
  b.write('A.B', 8 + 40, 'latin1');
  return b;
})();
const call = wire.callFrame(1, 2, 3, Buffer.from('xyz'));
const reply = Buffer.concat([Buffer.from([0, 0, 0, 0, 9, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0x41, 0x42])]);
reply.writeUInt32LE(reply.length - 4, 0);
const samples = [
  wire.encodeCreate(client, Buffer.alloc(16)),
  wire.encodeNames(client, 1, ['Count', 'x\0y']),
  wire.encodeInvoke(client, 1, 2, 3, [{ kind: wire.Kind.kText, text: 'ab' }, { kind: wire.Kind.kDouble, number: 2.5 }], [-3]),
  Buffer.from([2, 0, 0, 0, 0, 5, 0, 0, 0]),
  named,
  invoked(Buffer.from([4, 4, 0, 0, 0, 0x61, 0, 0x62, 0])),
  invoked(Buffer.from([7, 0, 0, 0, 0, 0, 0, 4, 0x40])),
  invoked(Buffer.from([3, 1])),
  Buffer.from([8, 0, 0, 0, 0]),
  servers,
  call,
  reply,
  Buffer.from('Tarnwick platform registry 1\n[HKEY_CURRENT_USER\\Software\\Classes\\A.B\\CLSID]\n@=sz:"{00000000-0000-0000-0000-000000000000}"\n'),
];

const decoders = [
  wire.decodeCreated, wire.decodeNamed, wire.decodeInvoked, wire.decodeReleased, wire.decodeServers, wire.readFrame,
  (b) => wire.classesDefault(b.toString('latin1'), 'A.B\\CLSID'),
  (b) => wire.clsidFromString(b.toString('latin1')),
];

function tryAll(bytes) {
  for (const d of decoders) {
    try {
      d(bytes);
    } catch (e) {
      console.log(`threw ${e.message} on ${bytes.toString('hex')}`);
      process.exit(1);
    }
  }
}

for (const s of samples) {
  for (let n = 0; n <= s.length; ++n) tryAll(s.subarray(0, n));
  for (let i = 0; i < s.length; ++i) {
    for (const v of [0, 1, 0x7F, 0x80, 0xFF, 0x22, 0x5C, 0x25, 0x0A]) {
      const m = Buffer.from(s);
      m[i] = v;
      tryAll(m);
    }
  }
}
let seed = 12345;
const next = () => (seed = (seed * 1103515245 + 12345) >>> 0) >>> 16;
for (let round = 0; round < 20000; ++round) {
  const b = Buffer.alloc(next() % 64);
  for (let i = 0; i < b.length; ++i) b[i] = next() & 0xFF;
  if (b.length) b[0] = [2, 4, 6, 8, 0x43][next() % 5];
  tryAll(b);
}
console.log('ok');
