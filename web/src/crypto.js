// The browser's cryptographic primitives for the game's wasm program: PBKDF2-HMAC-SHA1,
// AES-256-CBC without padding and strict Base64, from audited libraries. Bundled into one script
// that runs before the program (--extern-pre-js) and leaves a single object on globalThis; bytes go in
// and out as Uint8Array, and every refusal is an Error whose message names what was wrong.

import { pbkdf2 } from '@noble/hashes/pbkdf2.js';
import { sha1 } from '@noble/hashes/legacy.js';
import { cbc } from '@noble/ciphers/aes.js';
import { base64 } from '@scure/base';

const AES_BLOCK = 16;
const AES256_KEY = 32;

function bytes(value, name) {
  if (!(value instanceof Uint8Array)) throw new Error(`${name} must be a Uint8Array`);
  return value;
}

function positiveInteger(value, name) {
  if (!Number.isSafeInteger(value) || value < 1) throw new Error(`${name} must be a whole number of 1 or more`);
  return value;
}

// noble's AES takes 16-, 24- and 32-byte keys; the game's cipher is AES-256 only.
function cipher(key, iv, data) {
  bytes(key, 'key');
  bytes(iv, 'initialisation vector');
  bytes(data, 'data');
  if (key.length !== AES256_KEY) throw new Error(`key must be ${AES256_KEY} bytes, got ${key.length}`);
  if (iv.length !== AES_BLOCK) throw new Error(`initialisation vector must be ${AES_BLOCK} bytes, got ${iv.length}`);
  if (data.length % AES_BLOCK !== 0)
    throw new Error(`invalid block length: ${data.length} bytes is not a whole number of ${AES_BLOCK}-byte blocks`);
  return cbc(key, iv, { disablePadding: true });
}

const posewiseCrypto = Object.freeze({
  pbkdf2HmacSha1(passPhrase, salt, iterations, length) {
    bytes(passPhrase, 'pass phrase');
    bytes(salt, 'salt');
    positiveInteger(iterations, 'iterations');
    positiveInteger(length, 'key length');
    return pbkdf2(sha1, passPhrase, salt, { c: iterations, dkLen: length });
  },

  aes256CbcEncrypt(key, iv, data) {
    const run = cipher(key, iv, data);
    return data.length === 0 ? new Uint8Array(0) : run.encrypt(data);
  },

  aes256CbcDecrypt(key, iv, data) {
    const run = cipher(key, iv, data);
    return data.length === 0 ? new Uint8Array(0) : run.decrypt(data);
  },

  base64Encode(data) {
    return base64.encode(bytes(data, 'data'));
  },

  base64Decode(text) {
    if (typeof text !== 'string') throw new Error('the Base64 text must be a string');
    try {
      return base64.decode(text);
    } catch (error) {
      throw new Error(`not strict Base64: ${error.message}`);
    }
  },
});

globalThis.posewiseCrypto = posewiseCrypto;
