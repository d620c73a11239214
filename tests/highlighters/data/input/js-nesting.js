args[0] = `'${args[0].replace(/'/g, `'\\''`)}'`;
if (/[/"]/.test(x)) { y = 1; } // comment
const html = `<ul>${items.map(i => `
  <li>${i.name}</li>`).join('')}
</ul>`;
const o = `${ {a: 1}.a } done`; // comment
