// Painting a song row (its background, logo, title, artist, length, stars,
// number and pictograms) and the score box of the best-score view.
#include <algorithm>

#include "engine/song/Charsets.h"
#include "jukebox/MainWindow.h"
#include "platform/core/Files.h"
#include "platform/core/SysUtils.h"
#include "platform/gfx/Gdi.h"

namespace {

constexpr int kLogoSize = 36;
constexpr int kArtistLineOffset = 24;
// Space kept between a row's texts and the stars or pictograms beside them.
constexpr int kRowTextGap = 3;
// The length has about 35 pixels between the stars and the lyric pictogram;
// it is drawn smaller to fit there, down to the size of the program's
// smallest texts.
constexpr int kSmallestLengthSize = 8;

void DrawHolder(TCanvas* canvas, int x, int y, TepBitmap* holder) {
  TGraphic* picture = holder->Bitmap()->Graphic();
  if (picture && !picture->Empty()) canvas->Draw(x, y, picture);
}

// A row picture wider than its row loses a strip from its middle, so both
// its ends show: the skins' narrow rows are 290 pixels, drawn in the 264 the
// best-score view leaves them beside the next-page arrow.
void DrawRowPicture(TCanvas* canvas, int rowWidth, TepBitmap* holder) {
  TGraphic* picture = holder->Bitmap()->Graphic();
  if (!picture || picture->Empty()) return;
  if (picture->Width() <= rowWidth) {
    canvas->Draw(0, 0, picture);
    return;
  }
  const int middle = rowWidth / 2;
  const HDC dc = canvas->Handle();
  const struct {
    int from, to, pictureLeft;
  } halves[] = {{0, middle, 0}, {middle, rowWidth, rowWidth - picture->Width()}};
  for (const auto& half : halves) {
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, half.from, 0, half.to, picture->Height());
    canvas->Draw(half.pictureLeft, 0, picture);
    RestoreDC(dc, saved);
  }
}

// The text shows in the character set the decision for song texts gives,
// charset the base.
void DrawLine(TCanvas* canvas, const std::string& text, TRect r, unsigned format, TFontCharset charset) {
  canvas->Font()->SetCharset(ShownCharset(text, charset));
  DrawTextA(canvas->Handle(), text.c_str(), int(text.size()), &r,
            format | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

}  // namespace

TSongRowTexts SongRowTextsOf(const TMidiEntry& song) {
  const std::string fileName = SongFileDisplayName(GetEntryLocation(song, 0));
  TSongRowTexts texts{song.GetTitle(), song.GetArtist(),
                      Format("%02d:%02d", song.Length / 60000, song.Length / 1000 % 60)};
  if (texts.title.empty())
    texts.title = fileName;
  else if (texts.artist.empty())
    texts.artist = fileName;
  return texts;
}

void TfrmMain::pbxItem1Paint(TObject* sender) {
  const int row = RowOf(sender);
  TPaintBox* box = pbxItem[row];
  TCanvas* canvas = box->Canvas();
  const TRect r = box->ClientRect();
  TMidiMemoryEntry* entry = lists_.EntryOfRow(row);
  if (!entry || !entry->Entry) {
    DrawHolder(canvas, 0, 0, imgRowOff);
    return;
  }
  const bool selected = lists_.IsSelectedRow(row);
  if (BestScoreView()) {
    DrawRowPicture(canvas, r.Width(), selected ? imgSmallRowOn : imgSmallRowOff);
  } else {
    DrawHolder(canvas, 0, 0, selected ? imgRowOn : imgRowOff);
    DrawHolder(canvas, r.Left + 8, r.Top + (r.Height() - kLogoSize) / 2, bmpMidiLogo);
  }
  PaintRowTexts(canvas, entry, r, row);
}

void TfrmMain::PaintRowTexts(TCanvas* canvas, TMidiMemoryEntry* entry, TRect r, int row) {
  const TMidiEntry& song = *entry->Entry;
  const bool scores = BestScoreView();
  const auto [title, artist, length] = SongRowTextsOf(song);
  const TFontCharset charset = state_.titleFont->Charset();

  TRect text{r.Left + 20, r.Top + 10, r.Right - 20 - 15, r.Bottom - 10};
  canvas->Brush()->SetStyle(bsClear);
  canvas->SetFont(state_.titleFont.get());
  canvas->Font()->SetSize(state_.titleFont->Size() + 2);
  canvas->Font()->SetStyle(TFontStyles{fsBold});
  const int left = text.Left + 36;
  // The stars and the pictograms stand at their designed places; the texts
  // beside them end a gap short of them.
  const int pictoWidth = imgPicto35x20->Width();
  const int pictoLeft = r.Right - 12 - pictoWidth;
  const TRect stars = RatingStarArea(row);
  const int starsRight = stars.Left + 5 * StarWidth();
  const int lengthWidth = scores ? 0 : canvas->TextWidth(length);
  const int titleRight = scores ? text.Right : std::min(text.Right - (lengthWidth + 80), stars.Left - kRowTextGap);
  DrawLine(canvas, title, TRect{left, text.Top, titleRight, text.Bottom}, DT_LEFT, charset);
  if (!scores) {
    DrawRatingStars(row, entry, 0);
    canvas->Font()->SetStyle(TFontStyles{});
    // Between the stars and the lyric pictogram; a wide length is drawn
    // smaller rather than over either.
    const TRect place{starsRight + kRowTextGap, text.Top, pictoLeft - kRowTextGap, text.Bottom};
    while (canvas->Font()->Size() > kSmallestLengthSize && canvas->TextWidth(length) > place.Width())
      canvas->Font()->SetSize(canvas->Font()->Size() - 1);
    DrawLine(canvas, length, place, DT_RIGHT, charset);
    canvas->Font()->SetSize(state_.titleFont->Size() + 2);
  } else {
    canvas->Font()->SetStyle(TFontStyles{});
  }

  const int artistTop = text.Top + kArtistLineOffset;
  const int artistRight = text.Right - (scores ? 0 : canvas->TextWidth("00:00 ") + 160);
  DrawLine(canvas, artist, TRect{left, artistTop, artistRight, text.Bottom}, DT_LEFT, charset);
  if (scores) return;

  std::string number;
  if (lists_.GreatestHitsView())
    number = Format("[%d]", song.PlayCount);
  else if (song.GetHighScore(0) > 0)
    number = Format("%d", song.GetHighScore(0));
  if (!number.empty())
    DrawLine(canvas, number, TRect{artistRight, artistTop, pictoLeft - kRowTextGap, text.Bottom}, DT_RIGHT, charset);

  const int selected = lists_.IsSelectedRow(row) ? 2 : 0;
  imgPicto35x20->Draw(canvas, pictoLeft, r.Top + 10, (song.LyricTrack >= 0 ? 0 : 4) + selected);
  imgPicto35x20->Draw(canvas, pictoLeft, r.Top + 35, (song.MelodyTrack >= 0 ? 1 : 5) + selected);
}

void TfrmMain::pbxScorePaint(TObject*) {
  if (!BestScoreView()) return;
  TCanvas* canvas = pbxScore->Canvas();
  const TRect r = pbxScore->ClientRect();
  if (!lists_.SelectedOnPage() || !lists_.Selected()->Entry) {
    DrawHolder(canvas, 0, 0, imgPanelScoreOff);
    return;
  }
  DrawHolder(canvas, 0, 0, imgPanelScoreOn);
  canvas->SetFont(pbxScore->Font());
  const TFontCharset charset = pbxScore->Font()->Charset();
  canvas->Brush()->SetStyle(bsClear);
  canvas->Font()->SetStyle(TFontStyles{fsBold});
  DrawLine(canvas, "HIGH SCORES  ", TRect{r.Left + 10, r.Top + 2 * canvas->TextHeight("100000"), r.Right - 10, r.Bottom},
           DT_CENTER, charset);
  canvas->Font()->SetStyle(TFontStyles{});
  const int column = canvas->TextWidth("100000");
  const TMidiEntry& song = *lists_.Selected()->Entry;
  for (int place = 0; place < kHighScorePlaces; ++place) {
    const int score = song.GetHighScore(place);
    if (score <= 0) break;
    const int top = r.Top + 90 + 30 * place;
    DrawLine(canvas, Format("%d", score), TRect{r.Left + 20, top, r.Left + 20 + column, r.Bottom}, DT_RIGHT,
             charset);
    const std::string name = song.GetHighScoreName(place);
    DrawLine(canvas, name.empty() ? "..." : name, TRect{r.Left + 20 + column + 10, top, r.Right - 20, r.Bottom},
             DT_LEFT, charset);
  }
}
