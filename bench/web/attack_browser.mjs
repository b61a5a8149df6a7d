// web_attack_browser_ms: headless Chromium on 127.0.0.1 opens the board
// (`/` on 127.0.0.1:PORT) again and again while bench-web-attack's clients
// come from another address; each time in a fresh profile, from the start
// of the load until the board shows the live channel's state. Prints the
// longest; a load not shown within 10 s counts as failed. Ends after
// SECONDS.
//   node attack_browser.mjs PORT SECONDS
import { launchChromium } from '../../tests/web/browser/driver.mjs';

const [port, seconds] = process.argv.slice(2).map(Number);
const boundMs = 10000;
const browser = await launchChromium();
const guard = setTimeout(() => process.exit(1), (seconds + 60) * 1000);
const end = Date.now() + seconds * 1000;
const times = [];
let failed = 0;
try {
  while (Date.now() < end) {
    // No cache and no connection of an earlier load.
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    const start = performance.now();
    try {
      await page.goto(`http://127.0.0.1:${port}/`, { timeout: boundMs, waitUntil: 'domcontentloaded' });
      await page.waitForFunction(
        () => document.getElementById('offline')?.hidden === true &&
          document.getElementById('team1')?.textContent !== '',
        { timeout: Math.max(1, boundMs - (performance.now() - start)), polling: 50 });
      times.push(performance.now() - start);
    } catch (e) {
      ++failed;
      times.push(boundMs);
      console.error(`attack_browser: a load failed: ${e.message}`);
    }
    await context.close();
    await new Promise((resolve) => setTimeout(resolve, 250));
  }
} finally {
  clearTimeout(guard);
  await browser.close();
}
times.sort((a, b) => a - b);
console.log(`web_attack_browser_loads: ${times.length}`);
console.log(`web_attack_browser_failed_loads: ${failed}`);
console.log(`web_attack_browser_median_ms: ${times[Math.floor(times.length / 2)].toFixed(1)}`);
console.log(`web_attack_browser_ms: ${times[times.length - 1].toFixed(1)}`);
