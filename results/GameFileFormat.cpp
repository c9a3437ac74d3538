/*
 * Turns the game in progress, the settings and the statistics into one JSON text and back. Writing
 * appends straight to a string, and a caller may pass the history already encoded. Reading parses
 * the whole text into a tree and takes it apart through one FieldReader, which keeps the first
 * refusal while the readers may run on. The format and version are checked before the other
 * fields, and a game whose fields read well must still pass WhyNotPlayable. Keys and card letters
 * are spelled out separately on the two sides, so a change to one needs the same change to the
 * other.
 */
#include "results/GameFileFormat.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string_view>

#include "cards/CardName.h"
#include "results/PlayableGame.h"

namespace klondike {
namespace {

using nlohmann::json;

constexpr std::string_view kFormatName = "klondike-game";
// CheckFormat accepts versions from 1 up to this one and the same code reads them all; once the
// number is raised, a game built with the lower number refuses the new files.
constexpr std::int64_t kFormatVersion = 1;

// A pile is written as one letter a card, its place in canonical deck order: a to z for the
// clubs and diamonds, A to Z for the hearts and spades.
char LetterOf(int index) { return index < 26 ? static_cast<char>('a' + index) : static_cast<char>('A' + index - 26); }

// The inverse of LetterOf: 'c' gives 2 and 'C' gives 28, so a result lies between 0 and 51. Other
// characters give nothing, which PileOf turns into a refusal.
std::optional<int> IndexOfLetter(char letter) {
  if (letter >= 'a' && letter <= 'z') {
    return letter - 'a';
  }
  if (letter >= 'A' && letter <= 'Z') {
    return letter - 'A' + 26;
  }
  return std::nullopt;
}

// Adds no quotes, unlike the overload for a whole pile, so that AppendGroups can cut several
// quoted texts out of one run of indexes.
void AppendLetters(std::string& text, std::span<const std::uint8_t> indexes) {
  for (const std::uint8_t index : indexes) {
    text.push_back(LetterOf(index));
  }
}

void AppendLetters(std::string& text, const CardCodes& pile) {
  text.push_back('"');
  if (const std::optional<std::span<const std::uint8_t>> indexes = pile.DeckIndexes(); indexes.has_value()) {
    AppendLetters(text, *indexes);
  } else {
    // Only cards of the deck reach a pile of the game.
    for (const std::string& name : pile.Names()) {
      text.push_back(LetterOf(CanonicalIndexOf(name).value_or(0)));
    }
  }
  text.push_back('"');
}

// The flags of a column's cards, deepest first, without the anchor's own: a card the snapshot
// has no flag for lies face down, as the rebuild lays it.
void AppendFlags(std::string& text, const FaceUpFlags& flags, std::size_t cardCount) {
  text.push_back('"');
  for (std::size_t card = 0; card < cardCount; ++card) {
    // Flag 0 is the anchor's, so card 0 takes flag 1: three cards with the flags 0, 0, 0, 1 are
    // written as 001.
    text.push_back(flags[card + 1] ? '1' : '0');
  }
  text.push_back('"');
}

// The float as a short decimal that reads back as the same float, so that a place takes a few
// digits instead of the seventeen of its double: four decimals where they are enough, as for
// every place the game's spacing gives, else nine significant digits, enough for every float. A
// value that is no number is written as null, which the reader refuses.
void AppendFloat(std::string& text, float value) {
  if (!std::isfinite(value)) {
    text += "null";
    return;
  }
  constexpr double kTenThousandths = 10000;
  constexpr double kLargestFixed = 1e12;
  // For -1.05 this gives -10500, so count is 10500: the whole part is 1 and the fraction 500,
  // which is padded to 0500 and trimmed to 05, giving -1.05.
  const double scaled = std::round(static_cast<double>(value) * kTenThousandths);
  // Converting back to float and comparing proves that four decimals lose nothing; 0.00001 rounds
  // to 0, fails the comparison and takes the nine-digit way below. The bound keeps the scaled
  // value well inside what a long long holds.
  if (std::abs(scaled) < kLargestFixed && static_cast<float>(scaled / kTenThousandths) == value) {
    const auto count = static_cast<long long>(std::abs(scaled));
    if (scaled < 0) {
      text.push_back('-');
    }
    text += std::to_string(count / 10000);
    if (long long fraction = count % 10000; fraction != 0) {
      std::string digits = std::to_string(fraction);
      digits.insert(0, 4 - digits.size(), '0');
      // The fraction is not zero here, so a digit other than 0 is found and at least one digit
      // stays after the point.
      digits.erase(digits.find_last_not_of('0') + 1);
      text += "." + digits;
    }
    return;
  }
  std::array<char, 32> digits{};
  std::snprintf(digits.data(), digits.size(), "%.9g", static_cast<double>(value));
  text += digits.data();
}

// A value's JSON text; a text that is not UTF-8 is written with U+FFFD for each bad byte rather
// than stop the write.
std::string TextOf(const json& value) { return value.dump(-1, ' ', false, json::error_handler_t::replace); }

// The key is copied without escaping, so it must hold no quote, backslash or control character;
// the callers here pass plain literals.
void AppendKey(std::string& text, std::string_view key) {
  text.push_back('"');
  text += key;
  text += "\":";
}

// Writes a list of the items, each by `append`.
template <class Items, class Append>
void AppendList(std::string& text, const Items& items, Append append) {
  text.push_back('[');
  bool first = true;
  for (const auto& item : items) {
    if (!first) {
      text.push_back(',');
    }
    first = false;
    append(item);
  }
  text.push_back(']');
}

// Each group as a pile of its own.
void AppendGroups(std::string& text, const CardGroups& groups) {
  const std::optional<std::span<const std::uint8_t>> indexes = groups.cards().DeckIndexes();
  if (!indexes.has_value()) {
    AppendList(text, groups.Groups(), [&text](const Pile& group) { AppendLetters(text, CardCodes(group)); });
    return;
  }
  // The groups' cards lie one after another in a single run, and each size takes its cards from
  // the front of what is left: sizes 3 and 2 over five cards give one text of three letters and
  // one of two. The lambda holds rest by reference because it has to shrink from group to group.
  // The sizes must not add up to more than the run, as first and subspan require.
  std::span<const std::uint8_t> rest = *indexes;
  AppendList(text, groups.sizes(), [&text, &rest](std::uint32_t size) {
    text.push_back('"');
    AppendLetters(text, rest.first(size));
    rest = rest.subspan(size);
    text.push_back('"');
  });
}

// Writes the members without the braces around them, which EncodeGameFile adds. The history comes
// from historyTexts alone and game.history is not looked at, so a caller that passes its own texts
// must keep the two in step.
void AppendGame(std::string& text, const GameInProgress& game, const std::vector<std::string>& historyTexts) {
  AppendKey(text, "drawMode");
  text += std::to_string(game.drawMode);
  text += ',';
  AppendKey(text, "table");
  text += EncodeSnapshot(game.table);
  text += ',';
  AppendKey(text, "stockShown");
  text += game.stockShown ? "true," : "false,";
  AppendKey(text, "cardPlaces");
  AppendList(text, game.cardPlaces, [&text](const CardPlace& place) {
    text += "{\"card\":" + TextOf(place.name) + ",\"x\":";
    AppendFloat(text, place.position.x);
    text += ",\"y\":";
    AppendFloat(text, place.position.y);
    text += ",\"z\":";
    AppendFloat(text, place.position.z);
    text += '}';
  });
  text += ',';
  AppendKey(text, "history");
  // Entries are dropped from the front, so the end of the history survives. The reader refuses a
  // list longer than kMostSavedSnapshots, so writing them all would make a file that cannot be
  // loaded.
  const std::size_t dropped = historyTexts.size() > kMostSavedSnapshots ? historyTexts.size() - kMostSavedSnapshots : 0;
  AppendList(text, std::span(historyTexts).subspan(dropped), [&text](const std::string& snapshot) { text += snapshot; });
  text += ',';
  AppendKey(text, "elapsedSeconds");
  // The JSON library writes a number that is not finite as null, and FieldReader::Number would
  // then refuse the whole file; a time of 0 keeps the rest of the game readable.
  text += TextOf(std::isfinite(game.elapsedSeconds) ? game.elapsedSeconds : 0.0);
  text += ',';
  AppendKey(text, "movesSlide");
  text += game.movesSlide ? "true," : "false,";
  AppendKey(text, "autoCompleteHasStarted");
  text += game.autoCompleteHasStarted ? "true," : "false,";
  AppendKey(text, "countedAsPlayed");
  text += game.countedAsPlayed ? "true" : "false";
}

// Where a field lies in the file: "game.history[3].columns[2]". Its text is made only for a
// refusal, as a long history has tens of thousands of fields that are read and found right.
class FieldPath {
 public:
  explicit FieldPath(const char* name) : key_(name) {}
  FieldPath(const FieldPath& parent, const char* key) : parent_(&parent), key_(key) {}
  FieldPath(const FieldPath& parent, const char* key, std::size_t index) : parent_(&parent), key_(key), index_(index) {}

  // Builds the parent's text first, by recursion, so the path reads from the root down; an index,
  // where there is one, follows its key in brackets.
  [[nodiscard]] std::string Text() const {
    std::string text = parent_ == nullptr ? std::string() : parent_->Text() + ".";
    text += key_;
    if (index_.has_value()) {
      text += "[" + std::to_string(*index_) + "]";
    }
    return text;
  }

 private:
  // Neither the parent nor the key is copied, so both must outlive this object. A temporary
  // FieldPath passed as an argument lives until the call returns, which is long enough for the
  // readers here; do not store a path built on one.
  const FieldPath* parent_ = nullptr;
  const char* key_;
  std::optional<std::size_t> index_;
};

// Reads the file's fields strictly; the first field found wrong is the refusal, and every read
// after it gives a default that nothing uses.
class FieldReader {
 public:
  // The text itself is the mark of failure. Fail puts a colon and a space into each refusal, so a
  // recorded one is never empty.
  [[nodiscard]] bool Failed() const { return !failure_.empty(); }
  [[nodiscard]] const std::string& failure() const { return failure_; }
  void Fail(const FieldPath& where, const std::string& what) {
    if (failure_.empty()) {
      failure_ = where.Text() + ": " + what;
    }
  }

  // The member, or none (and a refusal) when it is missing.
  const json* Required(const json& object, const char* key, const FieldPath& where) {
    // The pointer returned leads into the parsed tree and is good only while that tree lives. A
    // missing member is reported at its parent, as in "game: has no drawMode", whereas one of the
    // wrong kind is reported at its own path.
    const auto found = object.find(key);
    if (found == object.end()) {
      Fail(where, std::string("has no ") + key);
      return nullptr;
    }
    return &*found;
  }

  // The type must match exactly. That suits booleans, texts and lists, but the library keeps
  // signed, unsigned and floating numbers as three types, so numbers go through Int32Of and Number
  // instead.
  const json* RequiredOfType(const json& object, const char* key, const FieldPath& where, json::value_t type,
                             const char* typeName) {
    const json* member = Required(object, key, where);
    if (member != nullptr && member->type() != type) {
      Fail(FieldPath(where, key), std::string("is not ") + typeName);
      return nullptr;
    }
    return member;
  }

  bool Bool(const json& object, const char* key, const FieldPath& where) {
    const json* member = RequiredOfType(object, key, where, json::value_t::boolean, "true or false");
    return member != nullptr && member->get<bool>();
  }

  std::int32_t Int32(const json& object, const char* key, const FieldPath& where) {
    const json* member = Required(object, key, where);
    if (member == nullptr) {
      return 0;
    }
    return Int32Of(*member, FieldPath(where, key));
  }

  std::int32_t Int32Of(const json& value, const FieldPath& where) {
    // The library counts unsigned values as integers too, and reading one as a signed 64-bit
    // number can wrap: 18446744073709551615 would come out as -1 and pass both bounds. The last
    // condition looks at the unsigned value to stop that. A number written with a decimal point,
    // such as 1.0, is not an integer here and is refused.
    if (value.is_number_integer() && value.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
        value.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max() &&
        !(value.is_number_unsigned() && value.get<std::uint64_t>() > std::numeric_limits<std::int32_t>::max())) {
      return static_cast<std::int32_t>(value.get<std::int64_t>());
    }
    Fail(where, "is not a 32-bit whole number");
    return 0;
  }

  double Number(const json& object, const char* key, const FieldPath& where) {
    const json* member = Required(object, key, where);
    if (member == nullptr) {
      return 0;
    }
    // Whole numbers must pass as well, since AppendFloat writes 2.0 as 2.
    if (!member->is_number() || !std::isfinite(member->get<double>())) {
      Fail(FieldPath(where, key), "is not a number");
      return 0;
    }
    return member->get<double>();
  }

  // With a size given, a list that comes back has exactly that many entries, so the caller can
  // index it without another check; without one, any length passes, an empty list included.
  const json* Array(const json& object, const char* key, const FieldPath& where, std::optional<std::size_t> size) {
    const json* member = RequiredOfType(object, key, where, json::value_t::array, "a list");
    if (member != nullptr && size.has_value() && member->size() != *size) {
      Fail(FieldPath(where, key), "does not hold " + std::to_string(*size) + " entries");
      return nullptr;
    }
    return member;
  }

  // Checks the letters only: a card that comes twice passes here. One bad letter empties the whole
  // pile, and an empty text is a valid empty pile.
  CardCodes PileOf(const json& value, const FieldPath& where) {
    if (!value.is_string()) {
      Fail(where, "is not a text of card letters");
      return {};
    }
    const std::string& letters = value.get_ref<const std::string&>();
    CardCodes pile;
    pile.Reserve(letters.size());
    for (const char letter : letters) {
      const std::optional<int> index = IndexOfLetter(letter);
      if (!index.has_value()) {
        Fail(where, "holds a letter that names no card");
        return {};
      }
      pile.AppendIndex(static_cast<std::uint8_t>(*index));
    }
    return pile;
  }

  CardCodes PileMember(const json& object, const char* key, const FieldPath& where) {
    const json* member = Required(object, key, where);
    return member == nullptr ? CardCodes{} : PileOf(*member, FieldPath(where, key));
  }

 private:
  std::string failure_;
};

void ReadColumns(FieldReader& reader, const json& object, const FieldPath& where, Move& snapshot) {
  // The new snapshot already has its columns, and their number is what both lists must match, so
  // the loop below can use one index for all of them.
  const json* columns = reader.Array(object, "columns", where, snapshot.bottoms.size());
  const json* flags = reader.Array(object, "faceUp", where, snapshot.faceUp.size());
  if (columns == nullptr || flags == nullptr) {
    return;
  }
  for (std::size_t column = 0; column < snapshot.bottoms.size(); ++column) {
    snapshot.bottoms[column] = reader.PileOf((*columns)[column], FieldPath(where, "columns", column));
    const CardCodes& names = snapshot.bottoms[column];
    const json& text = (*flags)[column];
    const FieldPath flagsWhere(where, "faceUp", column);
    // If PileOf has just refused the column, names is empty and this test may fail too; the
    // earlier refusal stands, because Fail keeps only the first.
    if (!text.is_string() || text.get_ref<const std::string&>().size() != names.size() ||
        text.get_ref<const std::string&>().find_first_not_of("01") != std::string::npos) {
      reader.Fail(flagsWhere, "is not a 0 or 1 for each card of the column");
      return;
    }
    // One flag more than there are cards is stored, the anchor's being the extra one, so the
    // number of cards must stay below kMostFlags for the flags to fit.
    if (names.size() >= FaceUpFlags::kMostFlags) {
      reader.Fail(FieldPath(where, "columns", column), "holds more cards than any column can");
      return;
    }
    // The anchor's own flag comes first, as a capture finds it.
    FaceUpFlags& faceUp = snapshot.faceUp[column];
    // Undoes the shift of AppendFlags: the text 001 becomes the flags 0, 0, 0, 1.
    faceUp.assign(1, false);
    for (const char flag : text.get_ref<const std::string&>()) {
      faceUp.push_back(flag == '1');
    }
  }
}

void ReadFoundations(FieldReader& reader, const json& object, const FieldPath& where, Move& snapshot) {
  const json* foundations = reader.Array(object, "foundations", where, snapshot.tops.size());
  const json* values = reader.Array(object, "foundationValues", where, snapshot.tops.size());
  const json* suits = reader.Array(object, "foundationSuits", where, snapshot.tops.size());
  if (foundations == nullptr || values == nullptr || suits == nullptr) {
    return;
  }
  for (std::size_t foundation = 0; foundation < snapshot.tops.size(); ++foundation) {
    snapshot.tops[foundation] = reader.PileOf((*foundations)[foundation], FieldPath(where, "foundations", foundation));
    // Values and suits are appended while the piles are assigned in place, so this function must
    // run only once for a snapshot; a second run would lengthen both lists.
    snapshot.topValues.push_back(
        reader.Int32Of((*values)[foundation], FieldPath(where, "foundationValues", foundation)));
    const json& suit = (*suits)[foundation];
    // Null is what EncodeSnapshot writes for a foundation without a suit. It still adds an entry,
    // an empty one, so that the suits stay lined up with the piles.
    if (suit.is_null()) {
      snapshot.topSuits.emplace_back();
    } else if (suit.is_string() && suit.get_ref<const std::string&>().size() == 1) {
      snapshot.topSuits.emplace_back(suit.get_ref<const std::string&>().front());
    } else {
      reader.Fail(FieldPath(where, "foundationSuits", foundation), "is not a suit letter or null");
    }
  }
}

// Serves both the table and the entries of the history. It reads on after a wrong field and
// returns whatever it has, so the result means something only if the reader has not failed.
Move ReadSnapshot(FieldReader& reader, const json& object, const FieldPath& where) {
  Move snapshot;
  if (!object.is_object()) {
    reader.Fail(where, "is not an object");
    return snapshot;
  }
  snapshot.deckCards = reader.PileMember(object, "deck", where);
  snapshot.onDisplay = reader.PileMember(object, "waste", where);
  snapshot.discardPile = reader.PileMember(object, "discardPile", where);
  ReadColumns(reader, object, where, snapshot);
  ReadFoundations(reader, object, where, snapshot);
  snapshot.deckLocation = reader.Int32(object, "deckLocation", where);
  if (const json* groups = reader.Array(object, "drawGroups", where, std::nullopt); groups != nullptr) {
    for (std::size_t group = 0; group < groups->size(); ++group) {
      snapshot.deckTrips.AppendGroup(reader.PileOf((*groups)[group], FieldPath(where, "drawGroups", group)));
    }
  }
  snapshot.trips = reader.Int32(object, "trips", where);
  snapshot.tripsRemaining = reader.Int32(object, "tripsRemaining", where);
  snapshot.zOffset = static_cast<float>(reader.Number(object, "zOffset", where));
  return snapshot;
}

std::vector<CardPlace> ReadCardPlaces(FieldReader& reader, const json& object, const FieldPath& where) {
  std::vector<CardPlace> places;
  const json* list = reader.Array(object, "cardPlaces", where, std::nullopt);
  if (list == nullptr) {
    return places;
  }
  // Stops at the first refusal. The entry in which it happened may still be appended, but
  // DecodeGameFile then drops the whole game. A name is taken as any text; whether it names a card
  // is not checked here.
  for (std::size_t index = 0; index < list->size() && !reader.Failed(); ++index) {
    const json& entry = (*list)[index];
    const FieldPath entryWhere(where, "cardPlaces", index);
    if (!entry.is_object()) {
      reader.Fail(entryWhere, "is not an object");
      break;
    }
    CardPlace place;
    if (const json* card = reader.RequiredOfType(entry, "card", entryWhere, json::value_t::string, "a card name");
        card != nullptr) {
      place.name = card->get<std::string>();
    }
    place.position.x = static_cast<float>(reader.Number(entry, "x", entryWhere));
    place.position.y = static_cast<float>(reader.Number(entry, "y", entryWhere));
    place.position.z = static_cast<float>(reader.Number(entry, "z", entryWhere));
    places.push_back(std::move(place));
  }
  return places;
}

// A setting or flag that is missing keeps its default; one of the wrong type is a damaged file.
void ReadSetting(FieldReader& reader, const json& settings, const char* key, bool& value) {
  const auto found = settings.find(key);
  if (found == settings.end()) {
    return;
  }
  if (!found->is_boolean()) {
    reader.Fail(FieldPath(FieldPath("settings"), key), "is not true or false");
    return;
  }
  value = found->get<bool>();
}

GameInProgress ReadGame(FieldReader& reader, const json& object) {
  const FieldPath where("game");
  GameInProgress game;
  if (!object.is_object()) {
    reader.Fail(where, "is not an object");
    return game;
  }
  game.drawMode = reader.Int32(object, "drawMode", where);
  if (const json* table = reader.Required(object, "table", where); table != nullptr) {
    game.table = ReadSnapshot(reader, *table, FieldPath(where, "table"));
  }
  game.stockShown = reader.Bool(object, "stockShown", where);
  game.cardPlaces = ReadCardPlaces(reader, object, where);
  if (const json* history = reader.Array(object, "history", where, std::nullopt); history != nullptr) {
    if (history->size() > kMostSavedSnapshots) {
      reader.Fail(FieldPath(where, "history"), "holds more than " + std::to_string(kMostSavedSnapshots) + " snapshots");
    }
    // A history that is too long has already failed the reader, so none of its snapshots is read;
    // otherwise the loop ends after the first bad one.
    for (std::size_t entry = 0; entry < history->size() && !reader.Failed(); ++entry) {
      game.history.push_back(ReadSnapshot(reader, (*history)[entry], FieldPath(where, "history", entry)));
    }
  }
  game.elapsedSeconds = reader.Number(object, "elapsedSeconds", where);
  game.movesSlide = reader.Bool(object, "movesSlide", where);
  game.autoCompleteHasStarted = reader.Bool(object, "autoCompleteHasStarted", where);
  // Files written before the flag was kept: a game with moves in its history was counted.
  game.countedAsPlayed = !game.history.empty();
  // Has to come after the history is read, because the default set just above rests on it; a flag
  // present in the file replaces that default.
  ReadSetting(reader, object, "countedAsPlayed", game.countedAsPlayed);
  return game;
}

GameSettings ReadSettings(FieldReader& reader, const json& file) {
  GameSettings settings;
  // A file without settings is accepted and gives the defaults, as does a single missing setting.
  const auto found = file.find("settings");
  if (found == file.end()) {
    return settings;
  }
  if (!found->is_object()) {
    reader.Fail(FieldPath("settings"), "is not an object");
    return settings;
  }
  ReadSetting(reader, *found, "music", settings.music);
  ReadSetting(reader, *found, "winnableDealsOnly", settings.winnableDealsOnly);
  return settings;
}

// DecodeGameFile runs this first and stops when it fails, so a newer file is refused for its
// version and not for some field whose form has changed.
void CheckFormat(FieldReader& reader, const json& file) {
  const json* format = reader.Required(file, "format", FieldPath("the file"));
  if (format == nullptr) {
    return;
  }
  if (!format->is_string() || format->get_ref<const std::string&>() != kFormatName) {
    reader.Fail(FieldPath("format"), "is not " + std::string(kFormatName));
    return;
  }
  const json* version = reader.Required(file, "version", FieldPath("the file"));
  if (version == nullptr) {
    return;
  }
  if (!version->is_number_integer() || version->get<std::int64_t>() < 1) {
    reader.Fail(FieldPath("version"), "is not a version number");
  } else if (version->get<std::int64_t>() > kFormatVersion) {
    reader.Fail(FieldPath("version"), "is " + version->dump() + ", newer than this game reads (" +
                               std::to_string(kFormatVersion) + ")");
  }
}

}  // namespace

// Writes one JSON object with the keys that ReadSnapshot asks for, used for the table and for the
// history alike. ReadSnapshot requires its keys, so asking there for a new one in the same way
// would refuse the files already written.
std::string EncodeSnapshot(const Move& snapshot) {
  std::string text = "{";
  AppendKey(text, "deck");
  AppendLetters(text, snapshot.deckCards);
  text += ',';
  AppendKey(text, "waste");
  AppendLetters(text, snapshot.onDisplay);
  text += ',';
  AppendKey(text, "discardPile");
  AppendLetters(text, snapshot.discardPile);
  text += ',';
  AppendKey(text, "columns");
  AppendList(text, snapshot.bottoms, [&text](const CardCodes& column) { AppendLetters(text, column); });
  text += ',';
  AppendKey(text, "faceUp");
  text.push_back('[');
  for (std::size_t column = 0; column < snapshot.bottoms.size(); ++column) {
    text += column == 0 ? "" : ",";
    // The number of flags comes from the pile and not from the flags kept, so the text has exactly
    // one digit for each card, as ReadColumns demands.
    AppendFlags(text, snapshot.faceUp[column], snapshot.bottoms[column].size());
  }
  text += "],";
  AppendKey(text, "foundations");
  AppendList(text, snapshot.tops, [&text](const CardCodes& foundation) { AppendLetters(text, foundation); });
  text += ',';
  AppendKey(text, "foundationValues");
  AppendList(text, snapshot.topValues, [&text](std::int32_t value) { text += std::to_string(value); });
  text += ',';
  AppendKey(text, "foundationSuits");
  AppendList(text, snapshot.topSuits, [&text](std::optional<char> suit) {
    text += suit.has_value() ? TextOf(std::string(1, *suit)) : "null";
  });
  text += ',';
  AppendKey(text, "deckLocation");
  text += std::to_string(snapshot.deckLocation) + ",";
  AppendKey(text, "drawGroups");
  AppendGroups(text, snapshot.deckTrips);
  text += ',';
  AppendKey(text, "trips");
  text += std::to_string(snapshot.trips) + ",";
  AppendKey(text, "tripsRemaining");
  text += std::to_string(snapshot.tripsRemaining) + ",";
  AppendKey(text, "zOffset");
  AppendFloat(text, snapshot.zOffset);
  text += '}';
  return text;
}

// Encodes the whole history anew, even entries that AppendGame then drops. A caller that keeps the
// texts of its snapshots can use the other overload and spare that work.
std::string EncodeGameFile(const GameFileContents& contents) {
  std::vector<std::string> historyTexts;
  if (contents.game.has_value()) {
    historyTexts.reserve(contents.game->history.size());
    for (const Move& snapshot : contents.game->history) {
      historyTexts.push_back(EncodeSnapshot(snapshot));
    }
  }
  return EncodeGameFile(contents, historyTexts);
}

// The texts must be complete JSON objects as EncodeSnapshot makes them, in the order of the
// history, because they are copied in unchecked. They are ignored when there is no game.
std::string EncodeGameFile(const GameFileContents& contents, const std::vector<std::string>& historyTexts) {
  std::string text = "{";
  AppendKey(text, "format");
  text += TextOf(kFormatName) + ",";
  AppendKey(text, "version");
  text += std::to_string(kFormatVersion) + ",";
  AppendKey(text, "settings");
  text += std::string("{\"music\":") + (contents.settings.music ? "true" : "false") +
          ",\"winnableDealsOnly\":" + (contents.settings.winnableDealsOnly ? "true" : "false") + "},";
  AppendKey(text, "statistics");
  text += TextOf(contents.statistics.ToJson());
  // Without a game the key is left out and not written as null: DecodeGameFile takes any member of
  // that name for a game and would refuse null as not an object.
  if (contents.game.has_value()) {
    text += ',';
    AppendKey(text, "game");
    text += '{';
    AppendGame(text, *contents.game, historyTexts);
    text += '}';
  }
  text += '}';
  return text;
}

DecodedGameFile DecodeGameFile(std::span<const std::byte> bytes) {
  const auto* first = reinterpret_cast<const char*>(bytes.data());
  // The last argument turns exceptions off, so malformed text gives a discarded value, tested
  // next. The bytes need no zero at the end, as the parser is given where they stop.
  const json file = json::parse(first, first + bytes.size(), nullptr, false);
  if (file.is_discarded()) {
    return {std::nullopt, "it is not JSON"};
  }
  if (!file.is_object()) {
    return {std::nullopt, "it is not a JSON object"};
  }
  FieldReader reader;
  CheckFormat(reader, file);
  if (reader.Failed()) {
    return {std::nullopt, reader.failure()};
  }
  GameFileContents contents;
  contents.settings = ReadSettings(reader, file);
  // Missing statistics leave the default ones, but statistics that are present and wrong refuse
  // the whole file, the game included.
  if (const auto statistics = file.find("statistics"); statistics != file.end()) {
    if (!statistics->is_object()) {
      reader.Fail(FieldPath("statistics"), "is not an object");
    } else if (std::optional<Statistics> read = Statistics::FromJson(*statistics); read.has_value()) {
      contents.statistics = *read;
    } else {
      reader.Fail(FieldPath("statistics"), "are not counts that games could have made");
    }
  }
  // A file without a game is valid and gives contents with none. The game is by far the longest
  // part, so it is not read once the settings or statistics have been refused.
  if (const auto game = file.find("game"); game != file.end() && !reader.Failed()) {
    contents.game = ReadGame(reader, *game);
  }
  // Must come before the check of the game: after a refusal some fields hold mere defaults, and
  // WhyNotPlayable would judge those and hide the real reason.
  if (reader.Failed()) {
    return {std::nullopt, reader.failure()};
  }
  if (contents.game.has_value()) {
    if (std::optional<std::string> wrong = WhyNotPlayable(*contents.game); wrong.has_value()) {
      return {std::nullopt, "game: " + *wrong};
    }
  }
  return {std::move(contents), {}};
}

}  // namespace klondike
