#include "game/playfield/ContentPreload.h"

#include <utility>

ContentPreload::ContentPreload(ContentLibrary::TextSource source)
    : LoggedTask([source = std::move(source)] {
          ContentLibrary library;
          library.Load(source);
          return library;
      }) {}
