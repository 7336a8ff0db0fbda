// The node app: no page, so no first touch to wait for before sound.
mergeInto(LibraryManager.library, {
  $autoResumeAudioContext: function (ctx, elements) {},
});
