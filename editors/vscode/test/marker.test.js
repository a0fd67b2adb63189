// The first line that makes a plain-text file a Wordloom script.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { isMarked } = require('../src/marker');

test('a comment naming Wordloom on the first line marks a script', () => {
  for (const line of ['; wordloom', '// Wordloom: the boot ROM', '  /* WORDLOOM */', ';wordloom 1.10']) {
    assert.ok(isMarked(line), line);
  }
  for (const line of ['wordloom', '1 ; wordloom', '; wordlooms', '; wordloom_x', '# wordloom', '']) {
    assert.ok(!isMarked(line), line);
  }
});
