// Reads sets of MRZ lines (separated by empty lines) from stdin and has an
// independent parser judge each as a German TD1 identity card. Each set with
// its overall check digit changed must be refused, so that a parser that
// checks nothing cannot pass the sets.
import { parse } from 'mrz';
import { readFileSync } from 'node:fs';

const sets = readFileSync(0, 'utf8')
  .split('\n\n')
  .map((block) => block.split('\n').filter((line) => line !== ''))
  .filter((lines) => lines.length > 0);

const failures = [];
for (const lines of sets) {
  const result = parse(lines);
  const f = result.fields;
  if (!result.valid || result.format !== 'TD1' || f.documentCode !== 'ID' ||
      f.issuingState !== 'D' || f.nationality !== 'D') {
    const errors = result.details.filter((d) => !d.valid).map((d) => `${d.label}: ${d.error}`);
    failures.push(`${lines.join(' / ')}: ${errors.join('; ') || 'not a German TD1 card'}`);
  }
  const digit = lines[1].at(29);
  const wrong = [lines[0], lines[1].slice(0, 29) + String((Number(digit) + 1) % 10), lines[2]];
  if (parse(wrong).valid) failures.push(`${wrong.join(' / ')}: a wrong check digit passed`);
}

if (sets.length < 2) failures.push(`only ${sets.length} sets read`);
for (const failure of failures) console.log(`FAIL: ${failure}`);
console.log(`${sets.length} sets, ${failures.length} failures`);
process.exit(failures.length === 0 ? 0 : 1);
