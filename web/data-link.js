// The page's "data" link: the files of the game's data folder (the saved
// store, analytics, the reminder, the log), each offered for download, as the
// desktop's data folder can be opened.
(function () {
  'use strict';
  document.getElementById('data-link').addEventListener('click', function (event) {
    event.preventDefault();
    var list = document.getElementById('data-files');
    if (!list.hidden) { list.hidden = true; return; }
    list.textContent = '';
    var game = window.Module;
    var files = game && game.homewardDataFiles ? game.homewardDataFiles() : [];
    if (files.length === 0) list.textContent = 'No data yet';
    files.forEach(function (file) {
      var a = document.createElement('a');
      a.href = URL.createObjectURL(new Blob([file.bytes]));
      a.download = file.name;
      a.textContent = file.name + ' (' + file.bytes.length + ' bytes)';
      list.appendChild(a);
    });
    list.hidden = false;
  });
})();
