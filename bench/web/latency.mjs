// web_latency_ms: from a goal pressed in the program (Alt+1, on real time)
// to the new score in the DOM of headless Chromium showing `/`, over GOALS
// goals; prints the median and the worst.
//   node latency.mjs BENCH_WEB_PROGRAM [GOALS]
import { freePort, launchChromium, startProgram, waitText } from '../../tests/web/browser/driver.mjs';

const [exe, goalsArg] = process.argv.slice(2);
const goals = Number(goalsArg || 100);
const port = await freePort();
const program = await startProgram(exe, port, false);
const browser = await launchChromium();
const guard = setTimeout(() => { program.kill(); process.exit(1); }, 300000);
const latencies = [];
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 720 });
  await page.goto(`http://127.0.0.1:${port}/`);
  await waitText(page, 'score1', '0');
  // The page notes, on the wall clock, when each score text appeared.
  await page.evaluate(() => {
    window.seen = {};
    const el = document.getElementById('score1');
    new MutationObserver(() => {
      window.seen[el.textContent] = performance.timeOrigin + performance.now();
    }).observe(el, { childList: true, characterData: true, subtree: true });
  });
  for (let i = 1; i <= goals; ++i) {
    const pressedUs = Number(await program.send('goal 1'));
    await page.waitForFunction((k) => window.seen[k] !== undefined, { timeout: 5000 }, String(i));
    const shownMs = await page.evaluate((k) => window.seen[k], String(i));
    latencies.push(shownMs - pressedUs / 1000);
  }
} finally {
  clearTimeout(guard);
  await browser.close();
  await program.quit().catch(() => program.kill());
}
latencies.sort((a, b) => a - b);
const median = latencies[Math.floor(latencies.length / 2)];
console.error(`latency ms: ${latencies.map((x) => x.toFixed(2)).join(' ')}`);
console.log(`goals: ${latencies.length}`);
console.log(`web_latency_median_ms: ${median.toFixed(2)}`);
console.log(`web_latency_worst_ms: ${latencies[latencies.length - 1].toFixed(2)}`);
