// N live-channel clients on 127.0.0.1:PORT that read everything they are
// sent, as N browsers showing the scoreboard would, each from an address of
// its own (127.0.1.1, 127.0.1.2, ...: the server gives one address only a
// few channels); each reconnects when dropped. Ends after SECONDS (a
// bound), or when killed.
//   node clients.mjs N PORT SECONDS
import http from 'node:http';

const [n, port, seconds] = process.argv.slice(2).map(Number);
let events = 0;
function connect(i) {
  const localAddress = `127.0.1.${1 + (i % 250)}`;
  const again = () => setTimeout(() => connect(i), 500);
  const req = http.get({ host: '127.0.0.1', port, path: '/events', agent: false, localAddress },
    (res) => {
      res.on('data', (chunk) => { events += chunk.toString().split('\n\n').length - 1; });
      res.on('end', again);
    });
  req.on('error', again);
}
for (let i = 0; i < n; ++i) connect(i);
setTimeout(() => {
  console.error(`clients: ${n} clients read ${events} events`);
  process.exit(0);
}, seconds * 1000);
