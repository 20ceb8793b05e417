#pragma once
// A colour button: a click paints each of the scene's materials in `Materials` in the colour of
// the button's own image. The materials change in place, so everything that uses them changes.

#include "host/Array.h"
#include "host/Component.h"
#include "host/Describe.h"
#include "host/Material.h"
#include "host/Ref.h"
#include "host/Ui.h"

namespace rodovia {

class SetColorUI : public Component {
 public:
  static constexpr const char* typeName = "SetColorUI";
  static void describe(Describer<SetColorUI>& d);

  SetColorUI() { Img1.setLabel("Img1"); }

  Array<MaterialRef> Materials;  // painted in index order

  // Adds TaskOnClick to the button on this object, then finds the image on it.
  void onStart() override;

 private:
  void TaskOnClick();

  Ref<UiImage> Img1;  // the image on this object, found before the first frame
};

}  // namespace rodovia
