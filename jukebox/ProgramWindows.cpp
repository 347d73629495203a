#include "jukebox/ProgramWindows.h"

#include "platform/ui/Forms.h"
#include "services/MessageBox.h"
#include "singing/HiScoreDialog.h"

void SkinProgramScreens(TSkinPack* pack, TFontCharset charset, bool applyCharset) {
  if (frmMessage) ApplyMessageSkin(frmMessage, pack, charset, applyCharset);
  if (frmHiScore) ApplyHiScoreSkin(frmHiScore, pack, charset, applyCharset);
}

void FreeProgramWindows() {
  for (int i = Application->ComponentCount() - 1; i >= 0; --i)
    if (auto* form = dynamic_cast<TCustomForm*>(Application->Components(i))) form->BeforeDestruction();
  while (Application->ComponentCount() > 0) delete Application->Components(Application->ComponentCount() - 1);
}
