#include "player/StatRules.h"

#include <algorithm>

#include "player/Player.h"
#include "ui/DialogConstatants.h"

namespace orv::stats {

namespace dc = DialogConstatants;

void Drift(int& stat, int target, bool& lowFlag, int lowAt, MessageSink& sink,
           const char* message) {
  if (stat < target) {
    stat += 2;
    if (stat > lowAt) lowFlag = false;
  } else {
    stat -= 2;
    if (stat <= lowAt && !lowFlag) {
      lowFlag = true;
      if (message) sink.ShowMiniDialog(message);
    }
  }
}

Body BodyOf(Player& p) {
  return Body{p.Health,     p.Fitness,   p.Happy,     p.depression,       p.Obesity,
              p.Fever,      p.Viral,     p.Bacterial, p.HealthThrushhold, p.MinimumFitnesByAge,
              p.IsHomeLess, p.IsFoodless};
}

void BodyAndMind(Body b, Random& random, MessageSink& sink) {
  if (b.Happy <= 24) {
    if (!b.depression) {
      b.depression = true;
      sink.ShowMiniDialog(dc::kPlayerDepresion);
    }
  } else {
    b.depression = false;
  }
  if (b.Fitness < 20) {
    if (!b.Obesity) {
      b.Obesity = true;
      sink.ShowMiniDialog(dc::kPlayerObesity);
    }
  } else if (b.Fitness < b.MinimumFitnesByAge) {
    IllnessRoll(b, random, sink);
  } else if (b.Obesity) {
    b.Obesity = false;
    sink.ShowMiniDialog(dc::kPlayerGettingFit);
  }
}

void IllnessRoll(Body b, Random& random, MessageSink& sink) {
  if (b.IsIll()) return;
  const int r1 = random.Int(1, 100);
  if (r1 <= 20) {
    b.Fever = true;
  } else if (r1 <= 25) {
    const int r2 = random.Int(1, 100);
    if (r2 <= 14) {
      b.Viral = true;
    } else if (r2 <= 24) {
      b.Bacterial = true;
    } else {
      return;
    }
  } else {
    return;
  }
  sink.ShowMiniDialog(dc::kPlayerNotFeelingWell);
}

bool HealthStep(Body b, MessageSink& sink) {
  int rate = 10;
  int target = b.HealthThrushhold;
  if (b.IsIll()) {
    target = 0;
    rate = b.HealthThrushhold > 50 ? 20 : b.HealthThrushhold >= 26 ? 10 : 5;
  }
  if (b.Fitness < 5) {
    if (rate == 10) {
      rate = 2;
      target = 0;
    } else {
      rate += 2;
    }
  }
  if (b.depression) {
    rate = 4;
    target = 0;
  }
  if (b.IsHomeLess) {
    rate = 30;
    target = 0;
  }
  if (b.IsFoodless) {
    rate = 50;
    target = 0;
  }
  if (target >= 100 && b.Health >= 100) return false;
  if (b.Health < target) {
    b.Health = std::min(b.Health + rate, 100);
  } else {
    b.Health -= rate;
    sink.ShowMiniDialog("Health Decreasing");
  }
  return b.Health <= 0;
}

}  // namespace orv::stats
