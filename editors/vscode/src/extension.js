// The Wordloom extension: the language (its grammar and configuration come
// from package.json), the first-line marker that makes a plain-text file a
// Wordloom script, and the client of the language server, wordloom-lsp,
// started once the first script is open.
'use strict';
const vscode = require('vscode');
const { LanguageClient, TransportKind } = require('vscode-languageclient/node');
const { isMarked } = require('./marker');

let client = null;

function serverCommand() {
  const configured = vscode.workspace.getConfiguration('wordloom').get('server.path', '');
  if (configured.trim() !== '') return configured;
  return process.platform === 'win32' ? 'wordloom-lsp.exe' : 'wordloom-lsp';
}

function startClient() {
  if (client !== null) return;
  const command = serverCommand();
  const serverOptions = { command, args: [], transport: TransportKind.stdio };
  // The settings under "wordloom" go to the server as it asks for them,
  // and again whenever they change.
  const clientOptions = {
    documentSelector: [{ language: 'wordloom' }],
    initializationOptions: {},
    synchronize: { configurationSection: 'wordloom' },
  };
  client = new LanguageClient('wordloom', 'Wordloom', serverOptions, clientOptions);
  client.start().catch((error) => {
    vscode.window.showErrorMessage(
      `Wordloom: the language server "${command}" could not be started (${error.message}). ` +
        'Install wordloom-lsp on PATH, or name it in the setting wordloom.server.path.');
    client = null;
  });
}

function adopt(document) {
  // A user's own pattern is a files.associations setting; the marker line
  // needs none.
  if (document.languageId === 'plaintext' && document.lineCount > 0 &&
      isMarked(document.lineAt(0).text)) {
    vscode.languages.setTextDocumentLanguage(document, 'wordloom');
    return;
  }
  if (document.languageId === 'wordloom') startClient();
}

function activate(context) {
  vscode.workspace.textDocuments.forEach(adopt);
  context.subscriptions.push(vscode.workspace.onDidOpenTextDocument(adopt));
  context.subscriptions.push(vscode.workspace.onDidChangeConfiguration((event) => {
    if (!event.affectsConfiguration('wordloom.server.path') || client === null) return;
    const running = client;
    client = null;
    running.stop().finally(() => vscode.workspace.textDocuments.forEach(adopt));
  }));
}

function deactivate() {
  return client === null ? undefined : client.stop();
}

module.exports = { activate, deactivate };
