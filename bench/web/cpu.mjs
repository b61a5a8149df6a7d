// web_cpu_percent_20_clients: the program's CPU time over SECONDS with the
// period clock running on real time and CLIENTS live-channel clients, as %
// of one core.
//   node cpu.mjs BENCH_WEB_PROGRAM [SECONDS] [CLIENTS]
import { spawn } from 'node:child_process';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { freePort, startProgram } from '../../tests/web/browser/driver.mjs';

const [exe, secondsArg, clientsArg] = process.argv.slice(2);
const seconds = Number(secondsArg || 60);
const clients = Number(clientsArg || 20);
const here = path.dirname(fileURLToPath(import.meta.url));
const port = await freePort();
const program = await startProgram(exe, port, false);
const readers = spawn(process.execPath, [path.join(here, 'clients.mjs'), String(clients),
  String(port), String(seconds + 30)], { stdio: 'inherit' });
const ticks = () => {
  // utime and stime, fields 14 and 15, after the command's parentheses.
  const stat = readFileSync(`/proc/${program.pid}/stat`, 'utf8');
  const f = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
  return Number(f[11]) + Number(f[12]);
};
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
try {
  for (let i = 0; i < 100 && Number(await program.send('streams')) < clients; ++i) await sleep(100);
  const connected = Number(await program.send('streams'));
  await program.send('type sePeriodTime 60');
  await program.send('key F5');
  await sleep(2000); // past the start's one-off work (the first cue)
  const t0 = ticks();
  const w0 = process.hrtime.bigint();
  await sleep(seconds * 1000);
  const used = (ticks() - t0) / 100; // clock ticks of 10 ms (USER_HZ 100)
  const wall = Number(process.hrtime.bigint() - w0) / 1e9;
  console.log(`clients: ${connected}`);
  console.log(`web_cpu_percent_20_clients: ${(100 * used / wall).toFixed(2)}`);
} finally {
  readers.kill();
  await program.quit().catch(() => program.kill());
}
