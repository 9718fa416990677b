// The batch program under node sees the real environment, as a native program does, and finds
// its data beside itself unless TERRACIDADELA_DATA says otherwise.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  for (var name in process.env) ENV[name] = process.env[name];
  if (!ENV['TERRACIDADELA_DATA']) ENV['TERRACIDADELA_DATA'] = require('path').join(__dirname, 'data');
});
