// The big-number workload through break_infinity.js: the same operations as our Helper and
// MoneyText run (see Workload.h), the same texts (mantissa in steps of a thousand, the unit's
// suffix, ties to even), the same digest. Prints one JSON line.
//
//   node break_infinity_run.js WORKLOAD.txt UNITS.json MODULE_DIR PASSES [TEXTS_OUT]
'use strict';
const fs = require('fs');
const path = require('path');

const [workloadFile, unitsFile, moduleDir, passesArg, textsOut] = process.argv.slice(2);
const Decimal = require(path.resolve(moduleDir));
const passes = Number(passesArg || 15);
const suffixes = JSON.parse(fs.readFileSync(unitsFile, 'utf8')).units.map((u) => u.Extension);

// Constants are made once, as a game would keep its price table.
const ops = fs.readFileSync(workloadFile, 'utf8').trim().split('\n').map((line) => {
  const [code, r, s, a, unit, b] = line.split(' ');
  const op = { code, r: Number(r), s: Number(s), a: Number(a), unit: Number(unit), b: Number(b), c: null };
  if (code === 'L' || code === 'K') op.c = Decimal.fromMantissaExponent(op.a, 3 * op.unit);
  return op;
});

const ZERO = new Decimal(0);
const POW10 = [1, 10, 100, 1000, 1e4, 1e5, 1e6];

function roundEven(v) {
  const f = Math.floor(v);
  const d = v - f;
  if (d > 0.5) return f + 1;
  if (d < 0.5) return f;
  return f % 2 === 0 ? f : f + 1;
}

// The amount as (mantissa, unit) in our normal form: unit 0 up to 1 000 000, otherwise a
// mantissa from 1000 up to 1 000 000.
let mantissa = 0;
let unit = 0;
function split(d) {
  const e = d.exponent;
  if (d.mantissa === 0 || e < 6 || (e === 6 && d.mantissa === 1)) {
    mantissa = d.toNumber();
    unit = 0;
    return;
  }
  unit = Math.floor(e / 3) - 1;
  mantissa = d.mantissa * POW10[e - 3 * unit];
}

function suffix(u) {
  if (u <= 0) return '';
  return suffixes[Math.min(u - 1, suffixes.length - 1)];
}

function digits(v, n) {
  let k = 0;
  while (k < n && v < 1e6) {
    v *= 10;
    k++;
  }
  let s = String(roundEven(v));
  if (k === 0) return s;
  while (s.length <= k) s = '0' + s;
  let end = s.length;
  while (end > s.length - k && s.charCodeAt(end - 1) === 48) end--;
  const point = s.length - k;
  return end === point ? s.slice(0, point) : s.slice(0, point) + '.' + s.slice(point, end);
}

function cashText(d) {
  split(d);
  return '$' + (mantissa === 0 ? '0' : String(roundEven(mantissa))) + suffix(unit);
}

function decimalsText(d, n) {
  split(d);
  return (mantissa === 0 ? '0' : digits(mantissa, n)) + suffix(unit);
}

function run(keep) {
  const R = new Array(8).fill(ZERO);
  let h = 2166136261;
  const text = (s) => {
    for (let i = 0; i < s.length; i++) h = Math.imul(h ^ s.charCodeAt(i), 16777619);
    h = Math.imul(h ^ 10, 16777619);
    if (keep) keep.push(s);
  };
  const result = (yes) => {
    h = Math.imul(h ^ (yes ? 49 : 48), 16777619);
    if (keep) keep.push(yes ? '1' : '0');
  };
  for (let i = 0; i < ops.length; i++) {
    const op = ops[i];
    switch (op.code) {
      case 'L': R[op.r] = op.c; break;
      case 'Z': R[op.r] = ZERO; break;
      case 'A': R[op.r] = R[op.r].add(op.a === 1 ? R[op.s] : R[op.s].mul(op.a)); break;
      case 'K': R[op.r] = R[op.r].add(op.b === 1 ? op.c : op.c.mul(op.b)); break;
      case 'X': R[op.r] = R[op.s].mul(op.a); break;
      case 'W': R[op.r] = R[op.s].mul(op.a); break;
      case 'P': R[op.r] = R[op.r].add(R[op.r].mul(op.a / 100)); break;
      case 'B': {
        const yes = R[op.r].gte(R[op.s]);
        if (yes) R[op.r] = R[op.r].sub(R[op.s]).max(ZERO);
        result(yes);
        break;
      }
      case 'C': result(R[op.r].lt(R[op.s])); break;
      case 'T': text(cashText(R[op.r])); break;
      case 'D': text(decimalsText(R[op.r], op.a)); break;
      default: throw new Error('unknown operation ' + op.code);
    }
  }
  return h >>> 0;
}

const warmup = 5;
const times = [];
let digest = 0;
for (let p = 0; p < warmup + passes; p++) {
  const t0 = process.hrtime.bigint();
  digest = run(null);
  const t1 = process.hrtime.bigint();
  if (p >= warmup) times.push(Number(t1 - t0));
}
times.sort((x, y) => x - y);
if (textsOut) {
  const keep = [];
  run(keep);
  fs.writeFileSync(textsOut, keep.join('\n') + '\n');
}
const median = times[Math.floor(times.length / 2)];
console.log(JSON.stringify({
  digest: digest.toString(16).padStart(8, '0'),
  ops: ops.length,
  passes,
  ns_per_op_median: median / ops.length,
  ns_per_op_best: times[0] / ops.length,
  node: process.version,
  break_infinity: require(path.join(path.resolve(moduleDir), 'package.json')).version,
}));
