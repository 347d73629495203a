// A form that shows every standard control of the platform at once, with
// contents a user would expect, to look at by hand (tests/tools/ui_gallery)
// and to picture and drive in tests. Summary() tells what the user did.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/Buttons.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/FolderTree.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Memo.h"
#include "platform/ui/Menus.h"
#include "platform/ui/PaintBox.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/SpeedButton.h"

class TGalleryForm : public TForm {
  LARKSPUR_CLASS(TGalleryForm, TForm)

 public:
  explicit TGalleryForm(TComponent* owner);

  // "edit=<text> list=<index> combo=<index> check=<0/1> menu=<item> tree=<path>",
  // the edit's text in UTF-8, "-" for a menu never used or no folder.
  std::string Summary() const;

  TEdit* WesternEdit() const { return westernEdit_; }
  TEdit* ChineseEdit() const { return chineseEdit_; }
  TListBox* Songs() const { return songs_; }
  TComboBox* Skins() const { return skins_; }
  TCheckBox* Scoring() const { return scoring_; }
  TPaintBox* Lane() const { return lane_; }
  TImage* Sleeve() const { return sleeve_; }
  TProgressBar* Loading() const { return loading_; }
  TFlatProgressBar* Volume() const { return volume_; }
  TButton* PlaylistButton() const { return playlist_; }
  TBitBtn* OkButton() const { return ok_; }
  TFolderTree* Folders() const { return folders_; }

 private:
  struct TSong {
    const char* title;
    const char* singer;
  };

  template <class T>
  T* Place(TWinControl* parent, TRect bounds) {
    auto* control = new T(this);
    control->SetBoundsRect(bounds);
    control->SetParent(parent);
    return control;
  }
  TLabel* AddLabel(const char* text, int x, int y, TWinControl* focus = nullptr);
  TPanel* Frame(TRect bounds);

  void BuildTextColumn();
  void BuildChoiceColumn();
  void BuildPictureColumn();
  void BuildFolderColumn();
  void BuildButtons();
  void BuildMenu();
  TMenuItem* MenuItem(TMenuItem* parent, const char* caption);
  void DrawSong(int index, TRect rect, TOwnerDrawState state);
  void Status(const std::string& text);

  std::vector<TSong> songList_;
  TEdit* westernEdit_ = nullptr;
  TEdit* chineseEdit_ = nullptr;
  TMemo* lyrics_ = nullptr;
  TListBox* songs_ = nullptr;
  TComboBox* skins_ = nullptr;
  TCheckBox* scoring_ = nullptr;
  TPaintBox* lane_ = nullptr;
  TImage* sleeve_ = nullptr;
  TProgressBar* loading_ = nullptr;
  TFlatProgressBar* volume_ = nullptr;
  TButton* playlist_ = nullptr;
  TPopupMenu* menu_ = nullptr;
  TBitBtn* ok_ = nullptr;
  TFolderTree* folders_ = nullptr;
  TPanel* status_ = nullptr;
  std::string lastPicked_ = "-";
};
