// Serves the web version's folder on 127.0.0.1 only: PORT (8080 unless given), or any free
// port when that one is taken. Prints the address once it listens. Only the page's own
// files are served; no path leaves the folder.
"use strict";
const http = require("http");
const fs = require("fs");
const path = require("path");

const root = path.resolve(process.argv[2] || ".");
const wanted = process.argv[3] !== undefined ? Number(process.argv[3]) : 8080;
const types = { ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8",
                ".css": "text/css; charset=utf-8", ".wasm": "application/wasm",
                ".data": "application/octet-stream", ".png": "image/png" };
const served = new Set(["index.html", "page.js", "page.css", "terracidadela.js", "terracidadela.wasm",
                        "terracidadela.data"]);

const server = http.createServer((req, res) => {
  let name;
  try {
    name = decodeURIComponent(new URL(req.url, "http://127.0.0.1").pathname).replace(/^\/+/, "");
  } catch (e) {
    name = null;   // a path that is no URL (a broken escape): nothing of ours
  }
  if (name === "") name = "index.html";
  if (name === null || !served.has(name) || req.method !== "GET" && req.method !== "HEAD") {
    res.writeHead(404, { "Content-Type": "text/plain" });
    res.end("not found\n");
    return;
  }
  fs.readFile(path.join(root, name), (err, data) => {
    if (err) {
      res.writeHead(404, { "Content-Type": "text/plain" });
      res.end("not found\n");
      return;
    }
    res.writeHead(200, { "Content-Type": types[path.extname(name)] || "application/octet-stream",
                         "Cache-Control": "no-cache" });
    res.end(req.method === "HEAD" ? undefined : data);
  });
});

function listen(port) {
  server.once("error", (e) => {
    if (e.code === "EADDRINUSE" && port !== 0) listen(0);
    else { console.error("cannot serve: " + e.message); process.exit(1); }
  });
  server.listen(port, "127.0.0.1", () => {
    console.log("http://127.0.0.1:" + server.address().port + "/");
  });
}
listen(wanted);
