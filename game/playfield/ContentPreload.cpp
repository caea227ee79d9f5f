#include "game/playfield/ContentPreload.h"

#include <utility>

ContentPreload::ContentPreload(ContentLibrary::TextSource source)
    : m_thread([this, source = std::move(source)] {
          engine::LogHold hold;
          m_library.Load(source);
          m_lines = hold.Take();
      }) {}

ContentPreload::~ContentPreload() {
    if (m_thread.joinable()) m_thread.join();
}

ContentLibrary ContentPreload::Take() {
    if (m_thread.joinable()) m_thread.join();
    engine::LogHold::WriteAll(std::exchange(m_lines, {}));
    return std::exchange(m_library, {});
}
