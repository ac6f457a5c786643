# A reading kind or a zone indicator added without its own handling must fail the build
# (support/compile_failure.cmake): the day's reading chooses by the kind; the zone table
# and the settings window's limit edits have a row for each indicator, within the count.
set(readings "MACD, Williams, Bias };")
set(readingsAndOne "MACD, Williams, Tenth, Bias };")
expect_failure(reading indicators/day_reading.cpp "Tenth[^ ]* not handled in switch" indicators/day_reading.h
               "${readings}" "${readingsAndOne}")

set(records state/signal_records.h)
set(zones buy_sell_zones.cpp)
set(six "WR, BIAS };")
set(seven "WR, BIAS, Seventh };")
set(biasRow "    case ZoneIndicator::BIAS:")
set(sharedRow "    case ZoneIndicator::Seventh:\n    case ZoneIndicator::BIAS:")
set(countByBias "kZoneIndicatorCount = static_cast<std::size_t>(ZoneIndicator::BIAS);")
set(countBySeventh "kZoneIndicatorCount = static_cast<std::size_t>(ZoneIndicator::Seventh);")
expect_failure(zone_no_row indicators/${zones} "Seventh[^ ]* not handled in switch" ${records} "${six}" "${seven}")
expect_failure(zone_past_count indicators/${zones} "lies past kZoneIndicatorCount" ${records} "${six}" "${seven}"
               indicators/${zones} "${biasRow}" "${sharedRow}")
expect_failure(zone_wrong_row indicators/${zones} "carries another indicator" ${records}
               "${six}\ninline constexpr std::size_t ${countByBias}"
               "${seven}\ninline constexpr std::size_t ${countBySeventh}" indicators/${zones} "${biasRow}" "${sharedRow}")
expect_failure(zone_edits indicators/tfmstk303.cpp "Seventh[^ ]* not handled in switch" ${records} "${six}" "${seven}")
