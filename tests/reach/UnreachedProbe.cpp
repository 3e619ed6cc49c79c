// Linked only into the reach check's program and called by nothing: the check must name this
// function, or it has stopped finding unreached code.
namespace bs::reach {

int PlantedUnreachedFunction(int rooms) { return rooms * 7 + 1; }

}  // namespace bs::reach
