// SPDX-License-Identifier: MIT
#include "core/rules/RuleText.h"

#include <memory>

#include "core/codepage/Utf8Text.h"
#include "core/rules/Ufileutils.h"

namespace orvalin {

TRuleText ReadRuleText(const std::string& FileName, bool CreateMissing) {
  TRuleText Text;
  if (CreateMissing && !FileExistsOrCreate(FileName)) return Text;
  auto Stream = std::make_unique<TTextStream>();
  if (!Stream->OpenRead(FileName)) return Text;
  Text.Opened = true;
  Text.Bytes = ReadAll(*Stream);
  Text.Losses = Stream->Losses();
  Text.Found = DetectEncoding(Text.Bytes);
  Text.Bytes.erase(0, Text.Found.MarkSize);
  return Text;
}

std::string TRuleText::Decode(std::string_view Line) const {
  return HasStrays() ? utf8::WithCp1251Strays(Line) : std::string(Line);
}

} // namespace orvalin
