/*
 * Lists Recorder's data members by name in its field table; the callbacks onFrame and onCreate are
 * left out.
 */
#include "tests/support/recorder.h"

namespace testing_support {

ENGINE_DEFINE_TYPE(Recorder, Behaviour) {
  fields.Field("count", &Recorder::count)
      .Field("speed", &Recorder::speed)
      .Field("label", &Recorder::label)
      .Field("target", &Recorder::target)
      .Field("peer", &Recorder::peer)
      .Field("targets", &Recorder::targets);
}

}  // namespace testing_support
