// SPDX-License-Identifier: MIT
#include "core/engine/tests/EngineTestSupport.h"

#include <algorithm>

#include "core/codepage/Cp1251.h"
#include "core/rules/Utcoolini.h"
#include "core/rules/tests/TestFiles.h"

namespace orvalin::test {

std::string Translit(const std::string& RuleFile, const std::string& Rules,
                     const std::string& Section, const std::string& Source) {
  WriteBytes(RuleFile, Rules);
  std::string Result;
  TranslitText(RuleFile, Section, Source, Result, nullptr);
  return Result;
}

std::string LiteralTranslit(const std::string& RuleFile, const std::string& Section,
                            const std::string& Source) {
  const std::string Sentinel = "%EMPTY%";
  TCoolIni Store(RuleFile, false);
  const int64_t Max = Store.ReadInteger(Section, "max", 1);
  const int64_t L = static_cast<int64_t>(Source.size());
  std::string Result;
  for (int64_t I = 1; I <= L; ++I) {
    std::string Found = Sentinel;
    for (int64_t N = Max; N > 0;) {
      const std::string Candidate =
          Source.substr(static_cast<size_t>(I - 1), static_cast<size_t>(N));
      Found = Store.ReadString(Section, Candidate, Sentinel);
      --N;
      if (Found != Sentinel) {
        I += N;
        break;
      }
    }
    if (Found == Sentinel) Found = Source.substr(static_cast<size_t>(I - 1), 1);
    Result += Found;
  }
  return Result;
}

std::vector<std::string> Utf8Units(const std::string& Text) {
  std::vector<std::string> Units;
  for (size_t I = 0; I < Text.size();) {
    char32_t CodePoint = 0;
    size_t Bad = 0;
    const size_t Len = cp1251::DecodeUtf8(Text, I, CodePoint, Bad);
    Units.push_back(Text.substr(I, Len != 0 ? Len : Bad));
    I += Units.back().size();
  }
  return Units;
}

std::string LiteralTranslitUtf8(const std::string& RuleFile, const std::string& Section,
                                const std::string& Source) {
  const std::string Sentinel = "%EMPTY%";
  TCoolIni Store(RuleFile, false);
  const int64_t Max = Store.ReadInteger(Section, "max", 1);
  const std::vector<std::string> Chars = Utf8Units(Source);
  const int64_t L = static_cast<int64_t>(Chars.size());
  std::string Result;
  for (int64_t I = 1; I <= L; ++I) {
    std::string Found = Sentinel;
    for (int64_t N = Max; N > 0;) {
      std::string Candidate;
      for (int64_t K = I; K < I + N && K <= L; ++K) Candidate += Chars[static_cast<size_t>(K - 1)];
      Found = Store.ReadString(Section, Candidate, Sentinel);
      --N;
      if (Found != Sentinel) {
        I += N;
        break;
      }
    }
    if (Found == Sentinel) Found = Chars[static_cast<size_t>(I - 1)];
    Result += Found;
  }
  return Result;
}

std::string RunInPieces(const TTranslitMethod& Method, const std::string& Text,
                        const std::function<size_t()>& NextPiece) {
  std::string Output, Carry;
  int64_t Walked = 0;
  for (size_t At = 0; At < Text.size();) {
    const size_t Piece = std::min(Text.size() - At, NextPiece());
    Carry += Text.substr(At, Piece);
    At += Piece;
    const size_t Consumed = Method.Run(Carry, false, Output, nullptr, nullptr, Walked);
    Walked += int64_t(Consumed);
    Carry.erase(0, Consumed);
  }
  Method.Run(Carry, true, Output, nullptr, nullptr, Walked);
  return Output;
}

std::vector<std::string> EveryNthStep(const std::vector<std::string>& PerStep, size_t TextSize,
                                      uint32_t N) {
  std::vector<std::string> Positions;
  for (const std::string& Call : PerStep)
    if (Call.rfind("Pos ", 0) == 0) Positions.push_back(Call);
  Positions.pop_back(); // the final "Pos 0"
  std::vector<std::string> Batched = {"Min 0", "Max " + std::to_string(TextSize)};
  for (size_t K = N; K <= Positions.size(); K += N) {
    Batched.push_back(Positions[K - 1]);
    Batched.push_back("Pump");
  }
  Batched.push_back("Pos 0");
  return Batched;
}

} // namespace orvalin::test
