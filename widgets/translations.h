#pragma once

namespace widgets {

// Loads Qt's own Simplified Chinese texts (standard buttons read 确定, 取消,
// 是(&Y), 否(&N)) whatever the system's language is. Without the translation
// files the buttons stay in English; nothing else changes.
void LoadChineseTranslation();

}  // namespace widgets
