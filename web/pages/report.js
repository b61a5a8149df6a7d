// The game's record as the program's "Spielbericht" shows it: read from
// /report.json now and every few seconds. Texts go in as text, never as
// markup.
'use strict';

function setText(id, text) {
  const el = document.getElementById(id);
  if (el.textContent !== text) el.textContent = text;
}

function row(cells, className) {
  const tr = document.createElement('tr');
  if (className) tr.className = className;
  for (const c of cells) {
    const td = document.createElement('td');
    td.textContent = c;
    tr.appendChild(td);
  }
  return tr;
}

function show(report) {
  setText('teams', report.teamsText);
  setText('score', report.scoreText);
  setText('periods', 'Drittel: ' + (report.periodScoresText || '–'));
  setText('penalties', report.penaltyText);
  const rows = [];
  let period = 0;
  for (const e of report.events) {
    if (e.period !== period) {
      period = e.period;
      // One cell across the table, so that it stays when narrow screens
      // leave out the period's column.
      const heading = row([e.periodName], 'heading');
      heading.firstChild.colSpan = 5;
      rows.push(heading);
    }
    const classes = [];
    if (e.kind === 'goal') classes.push('goal');
    if (e.disallowed) classes.push('disallowed');
    rows.push(row([e.periodName, e.clockText, e.gameText, e.teamName, e.text], classes.join(' ')));
  }
  document.getElementById('rows').replaceChildren(...rows);
}

async function load() {
  try {
    const answer = await fetch('/report.json', { cache: 'no-store' });
    show(await answer.json());
    document.getElementById('offline').hidden = true;
  } catch (e) {
    document.getElementById('offline').hidden = false;
  }
  setTimeout(load, 3000);
}

load();
