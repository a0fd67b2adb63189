// The TextMate grammar, through the engine VS Code uses (vscode-textmate on
// vscode-oniguruma): a table of lines and the scopes their pieces must get.
// Each case is one line, or several tokenized in order as an editor does;
// each expectation is a piece of text, found after the one before it (the
// same piece again when it repeats it), and a scope that the piece, all of
// it, must carry (or, with "!", must not).
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const vsctm = require('vscode-textmate');
const oniguruma = require('vscode-oniguruma');

const root = path.join(__dirname, '..');

async function loadGrammar() {
  const wasm = fs.readFileSync(require.resolve('vscode-oniguruma/release/onig.wasm'));
  await oniguruma.loadWASM(wasm.buffer.slice(wasm.byteOffset, wasm.byteOffset + wasm.byteLength));
  const registry = new vsctm.Registry({
    onigLib: Promise.resolve({
      createOnigScanner: (patterns) => new oniguruma.OnigScanner(patterns),
      createOnigString: (text) => new oniguruma.OnigString(text),
    }),
    loadGrammar: async (scopeName) => {
      if (scopeName !== 'source.wordloom') return null;
      const file = path.join(root, 'syntaxes', 'wordloom.tmLanguage.json');
      return vsctm.parseRawGrammar(fs.readFileSync(file, 'utf8'), file);
    },
  });
  return registry.loadGrammar('source.wordloom');
}

const cases = [
  // Numbers in the four notations, and the prefixes that need a digit.
  ['0x1F, 0b101, 0d15, 42, 007', [
    ['0x1F', 'constant.numeric.hex'], ['0b101', 'constant.numeric.binary'],
    ['0d15', 'constant.numeric.decimal'], ['42', 'constant.numeric.decimal'],
    ['007', 'constant.numeric.decimal']]],
  ['0x, 0b2, 0dA', [
    ['0x', 'invalid.illegal.numeric'], ['0b', 'invalid.illegal.numeric'],
    ['2', 'constant.numeric.decimal'], ['0d', 'invalid.illegal.numeric'], ['A', 'variable.other']]],
  // Prefixes are lower case: 0X10 is 0 and the name X10; 12ab is 12 and ab.
  ['0X10 12ab a12', [
    ['0', 'constant.numeric.decimal'], ['X10', 'variable.other'], ['12', 'constant.numeric'],
    ['ab', 'variable.other'], ['a12', 'variable.other'], ['a12', '!constant.numeric']]],
  // Strings and their escapes; a ; inside a string is no comment.
  ['"a\\tb\\"c;d" ; e', [
    ['"', 'punctuation.definition.string.begin'], ['a', 'string.quoted.double'],
    ['\\t', 'constant.character.escape'], ['\\"', 'constant.character.escape'],
    ['c;d', 'string.quoted.double'], ['c;d', '!comment'], ['"', 'punctuation.definition.string.end'],
    ['; e', 'comment.line.semicolon']]],
  ["'\\x\\\\' \"\\q\"", [
    ['\\x', 'constant.character.escape.unknown'], ['\\\\', 'constant.character.escape.wordloom'],
    ['\\q', 'constant.character.escape.unknown']]],
  ['"open \\', [['\\', 'invalid.illegal.escape']]],
  // An unclosed string ends with its line.
  ['"open', '1', [['"open', 'string.quoted.double']], [['1', 'constant.numeric']]],
  // The three comment forms.
  ['1 // two ; three', [['1', 'constant.numeric'], ['// two ; three', 'comment.line.double-slash']]],
  ['; only', [['; only', 'comment.line.semicolon']]],
  ['3 /* a */ , 4', [
    ['/* a */', 'comment.block'], [',', 'punctuation.separator.comma'], ['4', 'constant.numeric']]],
  // The stars pair off: */ after one star ends it, after two it does not,
  // after three it does.
  ['/** not closed **/ 5', [['/** not closed **/ 5', 'comment.block']]],
  ['/* one */ 6, /* three ***/ 7', [
    ['6', 'constant.numeric'], ['6', '!comment'], ['7', 'constant.numeric'], ['7', '!comment']]],
  ['/*/ 8', [['/*/ 8', 'comment.block']]],
  ['/**/ 9', [['/**/', 'comment.block'], ['9', 'constant.numeric']]],
  // A block comment goes on over lines, and a star at the end of one takes
  // the line end: a / at the start of the next does not close it.
  ['/* a *', '/ still', '*/ 10', [['/* a *', 'comment.block']], [['/ still', 'comment.block']],
   [['*/', 'comment.block'], ['10', 'constant.numeric']]],
  // Labels and references.
  ['@start', [['@', 'punctuation.definition.label'], ['start', 'entity.name.function.label']]],
  ['@ spaced, start', [['spaced', 'entity.name.function.label'], ['start', 'variable.other']]],
  ['@1', [['@', 'invalid.illegal.label'], ['1', 'constant.numeric']]],
  // param forms: param, param0 to param9, paramA to paramF; nothing else.
  ['param3(1, 2, 3) paramF() param(L)', [
    ['param3', 'keyword.other.param'], ['(', 'punctuation.section.parens.begin'],
    ['paramF', 'keyword.other.param'], ['param', 'keyword.other.param'], ['L', 'variable.other'],
    [')', 'punctuation.section.parens.end']]],
  ['Param parama param10 paramG param3x', [
    ['Param', 'variable.other'], ['parama', 'variable.other'], ['param10', 'variable.other'],
    ['paramG', 'variable.other'], ['param3x', 'variable.other'], ['param3x', '!keyword']]],
  // Directives: # is a name character, so #defineX is a name.
  ['#define SIZE 4 * 2 ; the comment', [
    ['#define', 'keyword.control.directive.define'], ['SIZE', 'entity.name.constant.define'],
    ['4', 'constant.numeric'], ['*', 'keyword.operator.arithmetic'], ['; the comment', 'comment.line']]],
  ['#define TWO ONE + \\', '  ONE', 'TWO', [
    ['\\', 'constant.character.escape.line-continuation']],
    [['ONE', 'meta.preprocessor.define']], [['TWO', 'variable.other'], ['TWO', '!meta.preprocessor']]],
  ['#define S "a\\" #x', [['"a\\"', 'string.quoted.double'], ['#', 'invalid.illegal.hash']]],
  ['#defineX #offset_ a#b', [
    ['#defineX', 'variable.other'], ['#offset_', 'variable.other'], ['a#b', 'variable.other']]],
  ['#include "sub/part.txt" ; x', [
    ['#include', 'keyword.control.directive.include'], ['"sub/part.txt"', 'string.quoted.double'],
    ['; x', 'comment.line']]],
  ['#offset 0x10', [['#offset', 'keyword.control.directive.offset'], ['0x10', 'constant.numeric.hex']]],
  // Operators.
  ['1 << 2 >= 3 && !4 || 5 != 6 % 7 ^ 8 | 9', [
    ['<<', 'keyword.operator.bitwise'], ['>=', 'keyword.operator.comparison'],
    ['&&', 'keyword.operator.logical'], ['!', 'keyword.operator.logical'],
    ['||', 'keyword.operator.logical'], ['!=', 'keyword.operator.comparison'],
    ['%', 'keyword.operator.arithmetic'], ['^', 'keyword.operator.bitwise'],
    ['|', 'keyword.operator.bitwise']]],
];

function scopesOf(tokens, line, text, from) {
  const start = line.indexOf(text, from);
  assert.ok(start >= 0, `"${text}" not found in "${line}" after ${from}`);
  const end = start + text.length;
  const covering = tokens.filter((t) => t.startIndex < end && t.endIndex > start);
  return { start, scopes: covering.map((t) => t.scopes) };
}

test('every line gets the scopes it must', async () => {
  const grammar = await loadGrammar();
  for (const entry of cases) {
    const lines = entry.filter((x) => typeof x === 'string');
    const expectations = entry.filter((x) => typeof x !== 'string');
    let stack = vsctm.INITIAL;
    lines.forEach((line, i) => {
      const { tokens, ruleStack } = grammar.tokenizeLine(line, stack);
      stack = ruleStack;
      let previous = { text: null, start: 0 };
      for (const [text, wanted] of expectations[i] || []) {
        const negated = wanted.startsWith('!');
        const scope = negated ? wanted.slice(1) : wanted;
        const from = text === previous.text ? previous.start
                                            : previous.start + (previous.text || '').length;
        const found = scopesOf(tokens, line, text, from);
        for (const scopes of found.scopes) {
          const has = scopes.some((s) => s.startsWith(scope));
          assert.strictEqual(has, !negated,
            `line "${line}": "${text}" ${negated ? 'has' : 'lacks'} ${scope} (${scopes.join(' ')})`);
        }
        previous = { text, start: found.start };
      }
    });
  }
});

test('the extension names files that are there, and is of Wordloom\'s version', () => {
  const manifest = JSON.parse(fs.readFileSync(path.join(root, 'package.json'), 'utf8'));
  const cmake = fs.readFileSync(path.join(root, '..', '..', 'CMakeLists.txt'), 'utf8');
  const version = /project\(Wordloom VERSION ([0-9.]+)/.exec(cmake)[1];
  assert.strictEqual(manifest.version, `${version}.0`);
  for (const language of manifest.contributes.languages) {
    JSON.parse(fs.readFileSync(path.join(root, language.configuration), 'utf8'));
  }
  for (const grammar of manifest.contributes.grammars) {
    assert.ok(fs.existsSync(path.join(root, grammar.path)), grammar.path);
  }
});
